#pragma once
// A compound file (the container of Office 97 documents) holding one stream.
#include <string>

// The file's bytes: version 3, 512-byte sectors, the stream in the big sectors (it is padded to the
// 4096 bytes below which it would belong in the mini stream). SheetFileError past about 7 MB of stream.
std::string CompoundFileWithStream(const std::string& streamName, std::string stream);
