#pragma once
// sugarline --layout-gates FILE: lines up the gates of a level or template file
// with the file's own PositionObjects rows, as a designer would in an editor,
// and writes the new places back into the file.
//
// Only the moved objects' positions change in the text: comments, order and
// every other value stay as written. The new text is checked against the
// intended change before it replaces the file (a temporary file renamed over
// it), so a fault leaves the file as it was. A gate that lies inside a nested
// template is not written into the instance: the message names the template
// to lay out instead, and nothing is written.
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

struct LayoutRequest {
    std::filesystem::path file;
    std::filesystem::path contentRoot;  // empty: the nearest folder above `file` holding prefabs/
    std::string objectName;             // empty: every row; else only rows on objects of this name
};

struct LayoutOutcome {
    bool ok = false;
    bool written = false;               // the file was replaced
    std::vector<std::string> messages;  // one line each, for the designer
};

LayoutOutcome layoutGates(const LayoutRequest& request);

// The command: prints the messages; 0 on success (written or already laid out), else 1.
int runLayoutGates(const std::string& file, const Options& options);

}  // namespace app
