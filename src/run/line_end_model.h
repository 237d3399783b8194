// Which line ends a program file is read by. DOS text ends a line at CR
// alone; a file written on a system that ends lines with LF would then be
// one long line. So the first block read decides, once for the whole file:
// when its lone LFs (not right after a CR) outnumber its CRs, LF ends a
// line too. One stray LF in a CR LF file, or one stray CR in an LF file,
// leaves the file's model as it is.
#pragma once

#include <string_view>

namespace kestrel {

enum class LineEnds {
  kDos,  // CR ends a line, an LF right after it belongs to that end
  kLf,   // LF, CR and CR LF each end a line
};

// `first_block` is the first block read, up to its first Ctrl-Z.
LineEnds DecideLineEnds(std::string_view first_block);

}  // namespace kestrel
