/*
 * Reads a 64-bit ELF shared library from disk and sorts the relocations that name a dynamic symbol
 * into the library's own functions and everything else. It maps the file, finds the dynamic symbol
 * table among the sections, then walks each relocation table linked to it. A file that cannot be
 * read this way gives the default result, with isSharedLibrary false.
 */
#include "LibraryRelocations.h"

#include <QFile>
#include <QSet>

#include <elf.h>

#include <algorithm>
#include <cstring>

NamedRelocations namedRelocationsOf(const QString& libraryPath) {
  NamedRelocations found;
  QFile file(libraryPath);
  if (!file.open(QIODevice::ReadOnly) || file.size() < qint64(sizeof(Elf64_Ehdr))) return found;
  // The mapping lasts as long as file does, so names are copied into QStrings before returning.
  const uchar* image = file.map(0, file.size());
  if (!image) return found;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
  if (memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
      header->e_type != ET_DYN || header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > quint64(file.size()))
    return found;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image + header->e_shoff);
  const Elf64_Shdr* dynamicSymbols = nullptr;
  for (int i = 0; i < header->e_shnum; ++i)
    if (sections[i].sh_type == SHT_DYNSYM) dynamicSymbols = &sections[i];
  if (!dynamicSymbols) return found;
  found.isSharedLibrary = true;
  const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image + dynamicSymbols->sh_offset);
  const size_t symbolCount = dynamicSymbols->sh_size / sizeof(Elf64_Sym);
  // A symbol table's sh_link is the index of the section that holds its names.
  const char* names = reinterpret_cast<const char*>(image + sections[dynamicSymbols->sh_link].sh_offset);

  // Several relocations can name one function; the set keeps each name once, whereas
  // ofOtherSymbols counts every relocation.
  QSet<QString> ownFunctions;
  for (int i = 0; i < header->e_shnum; ++i) {
    // .rela.dyn and .rela.plt: the tables whose symbols are the dynamic ones.
    if (sections[i].sh_type != SHT_RELA || &sections[sections[i].sh_link] != dynamicSymbols) continue;
    const auto* relocations = reinterpret_cast<const Elf64_Rela*>(image + sections[i].sh_offset);
    for (size_t r = 0; r < sections[i].sh_size / sizeof(Elf64_Rela); ++r) {
      const size_t index = ELF64_R_SYM(relocations[r].r_info);
      if (index == 0 || index >= symbolCount) continue;  // relative to the library's own address
      const Elf64_Sym& symbol = symbols[index];
      // SHN_UNDEF marks a symbol that another object has to supply. The library's own data is
      // counted with those, as it is no function.
      if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC)
        ownFunctions.insert(QString::fromLatin1(names + symbol.st_name));
      else
        ++found.ofOtherSymbols;
    }
  }
  found.ofOwnFunctions = QStringList(ownFunctions.begin(), ownFunctions.end());
  // A QSet has no fixed order; sorting makes the list the same on each run.
  std::sort(found.ofOwnFunctions.begin(), found.ofOwnFunctions.end());
  return found;
}
