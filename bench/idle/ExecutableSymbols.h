#pragma once

// Names code addresses of the running program for the idle benchmark's timer report. The client
// exports almost none of its symbols, so dladdr cannot name its functions; their names are read
// from the executable's own symbol table (/proc/self/exe, not stripped), shared libraries' from
// their exported symbols. Names are demangled, argument lists shortened to "()".

#include <QByteArray>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <mutex>
#include <vector>

class ExecutableSymbols {
 public:
  ExecutableSymbols() {
    load();
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* bias) {
          *static_cast<quintptr*>(bias) = info->dlpi_addr;  // the program comes first
          return 1;
        },
        &bias_);
  }

  // Whether `address` lies in a function of the executable itself (not of a shared library).
  bool inExecutable(const void* address) const { return symbolAt(quintptr(address)) != nullptr; }

  // The function that holds `address`; empty when nothing names it.
  QByteArray nameOf(const void* address) {
    std::lock_guard lock(mutex_);
    if (const auto found = cache_.constFind(address); found != cache_.cend()) return *found;
    QByteArray name = readable(mangledAt(quintptr(address)));
    cache_.insert(address, name);
    return name;
  }

 private:
  struct Symbol {
    quintptr start = 0, end = 0;
    const char* name = nullptr;
  };

  void load() {
    file_.setFileName(QStringLiteral("/proc/self/exe"));
    if (!file_.open(QIODevice::ReadOnly)) return;
    const uchar* image = file_.map(0, file_.size());
    if (!image || file_.size() < qint64(sizeof(Elf64_Ehdr))) return;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
      if (sections[i].sh_type != SHT_SYMTAB) continue;
      const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image + sections[i].sh_offset);
      const char* names = reinterpret_cast<const char*>(image + sections[sections[i].sh_link].sh_offset);
      for (size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
        const Elf64_Sym& symbol = symbols[s];
        if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value && symbol.st_size)
          symbols_.push_back({symbol.st_value, symbol.st_value + symbol.st_size, names + symbol.st_name});
      }
    }
    std::sort(symbols_.begin(), symbols_.end(), [](const Symbol& a, const Symbol& b) { return a.start < b.start; });
  }

  const Symbol* symbolAt(quintptr address) const {
    const quintptr inFile = address - bias_;
    auto after = std::upper_bound(symbols_.begin(), symbols_.end(), inFile,
                                  [](quintptr a, const Symbol& s) { return a < s.start; });
    return after != symbols_.begin() && inFile < std::prev(after)->end ? &*std::prev(after) : nullptr;
  }

  QByteArray mangledAt(quintptr address) const {
    if (const Symbol* symbol = symbolAt(address)) return symbol->name;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) && info.dli_sname) return info.dli_sname;
    return {};
  }

  // Demangled, with every argument list cut to "()" so that a lambda's name stays readable.
  static QByteArray readable(const QByteArray& mangled) {
    if (mangled.isEmpty()) return {};
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    QByteArray full = status == 0 && demangled ? QByteArray(demangled) : mangled;
    std::free(demangled);
    full.replace("(anonymous namespace)", "{anon}");
    QByteArray shortened;
    int depth = 0;
    for (const char c : full) {
      if (c == ')') --depth;
      if (depth == 0) shortened += c;
      if (c == '(') ++depth;
    }
    return shortened;
  }

  QFile file_;
  std::vector<Symbol> symbols_;
  quintptr bias_ = 0;
  std::mutex mutex_;
  QHash<const void*, QByteArray> cache_;
};
