// Fuzzed file operations with fuzzed DOS names, each made on the real POSIX
// file layer in a fresh temporary folder and on the fake disk, which the
// tests take for the real one. Each name is looked up as a run looks it up
// (ResolveDosName) on each side.
//
// Layout: a list of operations, each a byte (its kind, and the handle slot
// it uses) and its arguments: a name is a length byte and that many bytes
// from a small alphabet, so that names meet; bytes to write are a length
// byte and the bytes.
//
// Invariants: both sides give the same failure number for every call, the
// same bytes for every read, the same listing of every folder and, at the
// end, the same tree of files with the same bytes; no handle stays open.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_source.h"
#include "fuzz_check.h"
#include "platform/files/dos_names.h"
#include "platform/files/posix_file_system.h"
#include "platform/table/dbf_header.h"
#include "platform/table/xbase_kind.h"
#include "support/fake_file_system.h"

namespace kestrel::fuzz {
namespace {

constexpr std::size_t kSlots = 4;

std::string Name(ByteSource& in) {
  static constexpr char kAlphabet[] = {'A', 'a', 'B', '.', '\\', '/', ' ', 'X'};
  const std::size_t n = in.Byte() % 9;
  std::string name;
  for (std::size_t i = 0; i < n; ++i) name += kAlphabet[in.Byte() % sizeof kAlphabet];
  return name;
}

struct Side {
  FileSystem& fs;
  std::string root;  // the folder every name is taken in
  std::array<std::optional<FileHandle>, kSlots> slots{};
};

// How each slot's file was opened: a call the run never makes on such a
// handle (a read of its output) is not made.
struct Modes {
  std::array<bool, kSlots> reads{}, writes{};
};

// The path each side resolves a name to, or the failure both must give.
struct Resolved {
  uint16_t err = 0;
  std::string path[2];
};

// A name that climbs out of the folder is left alone: the real side would
// reach files that are not the fuzzer's.
// A name of no file names the folder itself: looked at and listed only. A
// file's name ends in a letter: one that ends in a separator or in "."
// names a folder, which the fake takes for a file's.

Resolved Resolve(Side* sides, const std::string& name, bool whole_folder = false) {
  Resolved r;
  if (name.find("..") != std::string::npos ||
      (name.empty() ? !whole_folder : std::isalpha(static_cast<unsigned char>(name.back())) == 0)) {
    r.err = 0xFFFF;
    return r;
  }
  const uint16_t a = ResolveDosName(sides[0].fs, sides[0].root + "/" + name, &r.path[0]);
  const uint16_t b = ResolveDosName(sides[1].fs, sides[1].root + "/" + name, &r.path[1]);
  KESTREL_FUZZ_REQUIRE(a == b, "a name resolves alike");
  r.err = a;
  return r;
}

// Renames and removals are of the run's own files beside their place: the
// fake does not tell a missing folder on the way from a file in its place
// as the system does.
bool InAFolder(const Resolved& r) {
  return r.path[1].find('/', std::string_view("/work/").size()) != std::string::npos;
}

// The run renames and removes closed files: the fake keeps an open file by
// its name.
bool AnyOpen(const Side& side) {
  return std::any_of(side.slots.begin(), side.slots.end(),
                     [](const auto& h) { return h.has_value(); });
}

void Same(uint16_t real, uint16_t fake, const char* what) {
  if (real != fake) std::fprintf(stderr, "real %u, fake %u\n", real, fake);
  KESTREL_FUZZ_REQUIRE(real == fake, what);
}

// Every file under `dir` of `fs` with its bytes, by path below it, and
// every folder.
void Tree(FileSystem& fs, const std::string& dir, const std::string& below,
          std::vector<std::string>* out) {
  std::vector<std::string> names;
  KESTREL_FUZZ_REQUIRE(fs.ListDirectory(dir, &names) == 0, "a folder is listed");
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = dir + "/" + name;
    FileInfo info;
    KESTREL_FUZZ_REQUIRE(fs.Stat(path, &info) == 0 && info.exists, "a listed name is there");
    if (info.is_directory) {
      out->push_back(below + name + "/");
      Tree(fs, path, below + name + "/", out);
      continue;
    }
    FileHandle h = -1;
    std::string bytes;
    if (fs.OpenRead(path, &h) == 0) {
      char buf[4096];
      std::size_t got = 0;
      while (fs.Read(h, buf, sizeof buf, &got) == 0 && got > 0) bytes.append(buf, got);
      (void)fs.Close(h);
    }
    out->push_back(below + name + "=" + bytes);
  }
}

void Step(ByteSource& in, Side* sides, Modes& modes) {
  const uint8_t op = in.Byte();
  const std::size_t slot = (op >> 4) % kSlots;
  auto& a = sides[0].slots[slot];
  auto& b = sides[1].slots[slot];
  switch (op % 14) {
    case 0:
    case 1:
    case 2: {  // open to read, to read and write, or as an output
      const Resolved r = Resolve(sides, Name(in));
      const bool keep_tables = (in.Byte() & 1) != 0;
      if (r.err != 0 || a) return;
      FileHandle h[2] = {-1, -1};
      uint16_t err[2];
      for (int i = 0; i < 2; ++i) {
        FileSystem& fs = sides[i].fs;
        if (op % 14 == 0) {
          err[i] = fs.OpenRead(r.path[i], &h[i]);
        } else if (op % 14 == 1) {
          err[i] = fs.OpenReadWrite(r.path[i], &h[i]);
        } else {
          OpenedOutput opened;
          const OutputGuard guard{{}, keep_tables ? KeepsAsTable : nullptr, kHeaderReadSize};
          err[i] = fs.OpenOutput(r.path[i], guard, &opened);
          h[i] = opened.handle;
        }
      }
      Same(err[0], err[1], "an open fails alike");
      if (err[0] == 0) {
        a = h[0];
        b = h[1];
        // The run writes its output only: a table it opens to read and
        // write it never writes.
        modes.reads[slot] = op % 14 != 2;
        modes.writes[slot] = op % 14 == 2;
      }
      return;
    }
    case 3: {  // write
      const std::string bytes = in.Bytes(in.Byte());
      if (!a || !modes.writes[slot]) return;
      std::size_t wa = 0, wb = 0;
      Same(sides[0].fs.Write(*a, bytes.data(), bytes.size(), &wa),
           sides[1].fs.Write(*b, bytes.data(), bytes.size(), &wb), "a write fails alike");
      KESTREL_FUZZ_REQUIRE(wa == wb, "a write takes as many bytes");
      return;
    }
    case 4:
    case 5: {  // read, or read at an offset
      const std::size_t n = in.Byte();
      const uint64_t at = in.Byte();
      if (!a || !modes.reads[slot]) return;
      std::string ra(n, '\0'), rb(n, '\0');
      std::size_t ga = 0, gb = 0;
      if (op % 14 == 4) {
        Same(sides[0].fs.Read(*a, ra.data(), n, &ga), sides[1].fs.Read(*b, rb.data(), n, &gb),
             "a read fails alike");
      } else {
        Same(sides[0].fs.ReadAt(*a, at, ra.data(), n, &ga),
             sides[1].fs.ReadAt(*b, at, rb.data(), n, &gb), "a read fails alike");
      }
      ra.resize(ga);
      rb.resize(gb);
      KESTREL_FUZZ_REQUIRE(ra == rb, "a read gives the same bytes");
      return;
    }
    case 6:  // close
      if (!a) return;
      Same(sides[0].fs.Close(*a), sides[1].fs.Close(*b), "a close fails alike");
      a.reset();
      b.reset();
      return;
    case 7: {  // status by name
      const Resolved r = Resolve(sides, Name(in), true);
      if (r.err != 0) return;
      FileInfo ia, ib;
      Same(sides[0].fs.Stat(r.path[0], &ia), sides[1].fs.Stat(r.path[1], &ib),
           "a status fails alike");
      KESTREL_FUZZ_REQUIRE(ia.exists == ib.exists && ia.is_directory == ib.is_directory &&
                               ia.is_regular == ib.is_regular &&
                               (!ia.is_regular || ia.size == ib.size),
                           "a status tells the same");
      return;
    }
    case 8: {  // listing
      const Resolved r = Resolve(sides, Name(in), true);
      if (r.err != 0) return;
      std::vector<std::string> la, lb;
      // No such folder is 2 or 3 alike.
      auto missing_as_2 = [](uint16_t err) { return err == 3 ? uint16_t{2} : err; };
      Same(missing_as_2(sides[0].fs.ListDirectory(r.path[0], &la)),
           missing_as_2(sides[1].fs.ListDirectory(r.path[1], &lb)), "a listing fails alike");
      std::sort(la.begin(), la.end());
      std::sort(lb.begin(), lb.end());
      KESTREL_FUZZ_REQUIRE(la == lb, "a listing names the same");
      return;
    }
    case 9: {  // a new folder
      const Resolved r = Resolve(sides, Name(in));
      if (r.err != 0) return;
      Same(sides[0].fs.MakeDirectory(r.path[0]), sides[1].fs.MakeDirectory(r.path[1]),
           "a new folder fails alike");
      return;
    }
    case 10: {  // rename
      const Resolved from = Resolve(sides, Name(in));
      const Resolved to = Resolve(sides, Name(in));
      if (from.err != 0 || to.err != 0 || InAFolder(from) || InAFolder(to) || AnyOpen(sides[0]))
        return;
      // The run renames files only: the fake moves no folder.
      FileInfo from_info;
      if (sides[0].fs.Stat(from.path[0], &from_info) != 0 || from_info.is_directory) return;
      Same(sides[0].fs.Rename(from.path[0], to.path[0]),
           sides[1].fs.Rename(from.path[1], to.path[1]), "a rename fails alike");
      return;
    }
    case 11: {  // remove
      const Resolved r = Resolve(sides, Name(in));
      if (r.err != 0 || InAFolder(r) || AnyOpen(sides[0])) return;
      Same(sides[0].fs.Remove(r.path[0]), sides[1].fs.Remove(r.path[1]), "a removal fails alike");
      return;
    }
    case 12:  // hold for reading
      if (!a || !modes.reads[slot]) return;
      Same(sides[0].fs.HoldForReading(*a), sides[1].fs.HoldForReading(*b), "a hold fails alike");
      return;
    default: {  // status of an open file
      if (!a) return;
      FileInfo ia, ib;
      Same(sides[0].fs.StatHandle(*a, &ia), sides[1].fs.StatHandle(*b, &ib),
           "a status fails alike");
      KESTREL_FUZZ_REQUIRE(ia.is_regular == ib.is_regular && ia.size == ib.size,
                           "an open file's status tells the same");
      return;
    }
  }
}

}  // namespace
}  // namespace kestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace kestrel;
  char folder[] = "/tmp/kestrel-files-fuzz-XXXXXX";
  KESTREL_FUZZ_REQUIRE(::mkdtemp(folder) != nullptr, "a fresh folder is made");
  {
    PosixFileSystem real;
    testing::FakeFileSystem fake;
    fuzz::Side sides[2] = {{real, folder, {}}, {fake, "/work", {}}};
    fuzz::ByteSource in(data, size);
    fuzz::Modes modes;
    for (int steps = 0; steps < 64 && !in.AtEnd(); ++steps) fuzz::Step(in, sides, modes);
    for (std::size_t i = 0; i < fuzz::kSlots; ++i) {
      if (sides[0].slots[i]) {
        fuzz::Same(real.Close(*sides[0].slots[i]), fake.Close(*sides[1].slots[i]),
                   "a close fails alike");
      }
    }
    KESTREL_FUZZ_REQUIRE(fake.open_handles() == 0, "no handle stays open");
    std::vector<std::string> ta, tb;
    fuzz::Tree(real, folder, "", &ta);
    fuzz::Tree(fake, "/work", "", &tb);
    KESTREL_FUZZ_REQUIRE(ta == tb, "both hold the same files with the same bytes");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
