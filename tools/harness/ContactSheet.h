#pragma once

#include <string>
#include <vector>

namespace harness {

// One PNG with every picture of `files` scaled down into a grid (row by row, in order), on a
// dark background. `thumbWidth` is the width of each cell's picture; heights keep each
// picture's proportions. With `labels` (one per file), each cell has its label written under
// its picture. False, with `error`, when no picture could be read or the sheet cannot be
// written (pictures that cannot be read leave an empty cell and a log line; without a font the
// labels are left out, with a log line).
bool writeContactSheet(const std::vector<std::string>& files, const std::string& out,
                       std::string& error, int thumbWidth = 400, int maxColumns = 4,
                       const std::vector<std::string>& labels = {});

}  // namespace harness
