#pragma once
// Files of a test: read whole, written as given, in a private folder.

#include <string>

// The whole contents of a file; empty when it cannot be read.
std::string FileContents(const std::string& path);

// Writes `bytes` to `path` as they are, replacing what it held.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A new private folder under /tmp whose name begins with `prefix`; empty when
// none could be made.
std::string MakeTempDir(const std::string& prefix);
