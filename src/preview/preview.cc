#include "preview/preview.h"

namespace kestrel::screens {

void PairScreens(Preview& preview) {
  preview.pairs.clear();
  const std::vector<Screen>& left = preview.program.screens;
  if (!preview.pascal) {
    for (const Screen& s : left) preview.pairs.push_back({&s, nullptr, {}, 0});
    return;
  }
  const std::vector<Screen>& right = preview.pascal->screens;
  static const Screen kBlank{};
  for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
    ScreenPair pair{
        i < left.size() ? &left[i] : nullptr, i < right.size() ? &right[i] : nullptr, {}, 0};
    const ScreenPicture& a = (pair.program ? *pair.program : kBlank).picture;
    const ScreenPicture& b = (pair.pascal ? *pair.pascal : kBlank).picture;
    for (int row = 1; row <= ScreenPicture::kRows; ++row) {
      for (int col = 1; col <= ScreenPicture::kCols; ++col) {
        const bool differs = !SameLook(a.At(col, row), b.At(col, row));
        pair.differs.push_back(differs);
        pair.differing += differs ? 1 : 0;
      }
    }
    preview.pairs.push_back(std::move(pair));
  }
}

std::string ScreenTitle(const std::string& name, const Screen* screen) {
  std::string title = name;
  if (screen == nullptr) return title.append(": no screen");
  if (screen->first_line >= screen->last_line) {
    return title.append(" line ").append(std::to_string(screen->first_line));
  }
  return title.append(" lines ")
      .append(std::to_string(screen->first_line))
      .append("-")
      .append(std::to_string(screen->last_line));
}

std::string PairTitle(const Preview& preview, const ScreenPair& pair) {
  std::string title = ScreenTitle(preview.program.name, pair.program);
  if (!preview.pascal) return title;
  title += " | " + ScreenTitle(preview.pascal->name, pair.pascal) + " | ";
  title +=
      std::to_string(pair.differing) + (pair.differing == 1 ? " cell differs" : " cells differ");
  return title;
}

std::string DifferingColumns(const ScreenPair& pair, int row) {
  std::string out;
  const auto at = [&](int col) {
    return pair.differs[static_cast<std::size_t>((row - 1) * ScreenPicture::kCols + col - 1)];
  };
  for (int col = 1; col <= ScreenPicture::kCols; ++col) {
    if (!at(col)) continue;
    int end = col;
    while (end < ScreenPicture::kCols && at(end + 1)) ++end;
    if (!out.empty()) out += ", ";
    out += std::to_string(col);
    if (end > col) out.append("-").append(std::to_string(end));
    col = end;
  }
  return out;
}

}  // namespace kestrel::screens
