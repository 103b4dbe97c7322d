/*
 * Packs one stream of bytes into a compound file held in memory: header, padded stream, one
 * directory sector, then the allocation table (FAT). The stream starts at sector 0, so the numbers
 * of the directory and FAT sectors follow from its length alone. The parts are brought to their
 * full sector size, filled by position and joined at the end.
 */
#include "database/formatter/compound_file.h"

#include <cstdint>
#include <vector>

#include "database/formatter/sheet_files.h"

namespace {

constexpr uint32_t FreeSector = 0xFFFFFFFF, EndOfChain = 0xFFFFFFFE, FatSector = 0xFFFFFFFD, NoStream = 0xFFFFFFFF;
constexpr size_t SectorSize = 512, MiniStreamCutoff = 4096, HeaderFatEntries = 109;

void Put16(std::string& out, size_t at, uint16_t v) {
  out[at] = char(v & 0xFF);
  out[at + 1] = char(v >> 8);
}
void Put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char(v >> (8 * i) & 0xFF);
}

// A 128-byte directory entry.
std::string DirectoryEntry(const std::string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
  std::string entry(128, '\0');
  size_t at = 0;
  // At most 31 characters fit: the name field ends at byte 64, where the length follows. "Root
  // Entry" takes 20 bytes and records 22.
  for (char c : name) {  // ASCII names: each character one UTF-16 unit
    Put16(entry, at, (uint8_t)c);
    at += 2;
  }
  Put16(entry, 64, uint16_t(at + 2));  // the length counts the closing zero
  entry[66] = char(type);
  entry[67] = 1;  // black
  Put32(entry, 68, NoStream);
  Put32(entry, 72, NoStream);
  Put32(entry, 76, child);
  Put32(entry, 116, start);
  Put32(entry, 120, size);
  return entry;
}

}  // namespace

std::string CompoundFileWithStream(const std::string& streamName, std::string stream) {
  if (stream.size() < MiniStreamCutoff) stream.resize(MiniStreamCutoff, '\0');
  const uint32_t streamSize = (uint32_t)stream.size();
  // The directory entry keeps the size taken before this rounding: 5000 bytes fill 10 sectors,
  // 5120 bytes, and are still recorded as 5000.
  stream.resize((stream.size() + SectorSize - 1) / SectorSize * SectorSize, '\0');
  const size_t streamSectors = stream.size() / SectorSize;
  // The FAT covers the stream, one directory sector and the FAT's own sectors.
  size_t fatSectors = 1;
  while (fatSectors * (SectorSize / 4) < streamSectors + 1 + fatSectors) ++fatSectors;
  // A FAT sector maps 128 sectors, the FAT's own included: 127 stream sectors need 129 entries and
  // so 2 FAT sectors. The header has room for 109 of them, and no further list is written.
  if (fatSectors > HeaderFatEntries) throw SheetFileError("The sheet is too large for a workbook file");
  const uint32_t dirSector = (uint32_t)streamSectors, firstFat = dirSector + 1;

  std::string header(SectorSize, '\0');
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) header[i] = char(signature[i]);
  Put16(header, 24, 0x003E);  // minor version
  Put16(header, 26, 3);       // major version: 512-byte sectors
  Put16(header, 28, 0xFFFE);  // little-endian
  Put16(header, 30, 9);       // sector shift
  Put16(header, 32, 6);       // mini sector shift
  Put32(header, 44, (uint32_t)fatSectors);
  Put32(header, 48, dirSector);
  Put32(header, 56, MiniStreamCutoff);
  Put32(header, 60, EndOfChain);  // no mini FAT
  Put32(header, 68, EndOfChain);  // no further FAT list
  for (size_t i = 0; i < HeaderFatEntries; ++i)
    Put32(header, 76 + 4 * i, i < fatSectors ? firstFat + (uint32_t)i : FreeSector);

  // The root's child is entry 1, the stream, whose chain starts at sector 0.
  std::string directory = DirectoryEntry("Root Entry", 5, 1, EndOfChain, 0) +
                          DirectoryEntry(streamName, 2, NoStream, 0, streamSize);
  directory.resize(SectorSize, '\0');
  for (size_t at = 256; at < SectorSize; at += 128) {  // unused entries
    Put32(directory, at + 68, NoStream);
    Put32(directory, at + 72, NoStream);
    Put32(directory, at + 76, NoStream);
  }

  std::string fat(fatSectors * SectorSize, '\0');
  for (size_t i = 0; i < fatSectors * SectorSize / 4; ++i) Put32(fat, 4 * i, FreeSector);
  // A sector's entry names the next one: 8 stream sectors give 1 to 7, then EndOfChain.
  for (size_t i = 0; i < streamSectors; ++i)
    Put32(fat, 4 * i, i + 1 < streamSectors ? uint32_t(i + 1) : EndOfChain);
  Put32(fat, 4 * dirSector, EndOfChain);
  for (size_t i = 0; i < fatSectors; ++i) Put32(fat, 4 * (firstFat + i), FatSector);

  return header + stream + directory + fat;
}
