// SPDX-License-Identifier: GPL-3.0-or-later
#include "moduleFile.h"

#include <QFile>

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ModuleFile {

namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);
using Shdr = ElfW(Shdr);

#if __ELF_NATIVE_CLASS == 64
constexpr unsigned char NativeClass = ELFCLASS64;
#else
constexpr unsigned char NativeClass = ELFCLASS32;
#endif

// Whether count entries of entrySize bytes from offset lie within size,
// without overflow.
bool within(quint64 offset, quint64 count, quint64 entrySize, quint64 size)
{
    // Checked first because the subtraction below is unsigned and would wrap for an offset past
    // the end.
    if (offset > size)
        return false;
    // Dividing the room left avoids a product that could overflow: with size 100, offset 40 and
    // entries of 56 bytes, 60 / 56 gives 1, so one entry fits and two do not. An entry size of
    // zero takes no room and must not reach the division.
    return entrySize == 0 || count <= (size - offset) / entrySize;
}

// The table of count entries of T at offset, or false when the file does
// not hold all of it.
template <typename T> bool table(const Reader &read, quint64 offset, quint64 count, quint64 size, QByteArray *bytes)
{
    if (!within(offset, count, sizeof(T), size))
        return false;
    *bytes = read(offset, count * sizeof(T));
    // A read that fails or ends early gives fewer bytes, and entry() relies on the full count
    // being there.
    return quint64(bytes->size()) == count * sizeof(T);
}

template <typename T> T entry(const QByteArray &bytes, quint64 i)
{
    T value;
    // Copied out, since the bytes at that position need not be aligned for T.
    std::memcpy(&value, bytes.constData() + i * sizeof(T), sizeof(T));
    return value;
}

} // namespace

Fault checkHeaders(const Reader &read, qint64 fileSize)
{
    const QByteArray start = read(0, sizeof(Ehdr));
    // Too short for a header: 20 bytes that begin with the ELF magic are a library cut short,
    // while an empty file is no library.
    if (quint64(start.size()) < sizeof(Ehdr))
        return start.startsWith(QByteArray(ELFMAG, SELFMAG)) ? Fault::CutShort : Fault::NotLibrary;
    const Ehdr header = entry<Ehdr>(start, 0);
    // The entry sizes must match the structs, because table() and entry() step by sizeof(T).
    // Without sections, their entry size does not matter.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != NativeClass
        || header.e_type != ET_DYN || header.e_phentsize != sizeof(Phdr)
        || (header.e_shnum && header.e_shentsize != sizeof(Shdr)))
        return Fault::NotLibrary;
    const quint64 size = quint64(qMax<qint64>(0, fileSize));
    QByteArray segments;
    QByteArray sections;
    if (!table<Phdr>(read, header.e_phoff, header.e_phnum, size, &segments)
        || !table<Shdr>(read, header.e_shoff, header.e_shnum, size, &sections))
        return Fault::CutShort;
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        const Phdr segment = entry<Phdr>(segments, i);
        // One entry of p_filesz bytes, so the whole segment is tested. Memory beyond p_filesz is
        // zero-filled and needs no bytes in the file.
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, 1, segment.p_filesz, size))
            return Fault::CutShort;
    }
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        const Shdr section = entry<Shdr>(sections, i);
        // SHT_NOBITS sections, such as .bss, state a size but occupy nothing in the file.
        if (section.sh_type != SHT_NOBITS && !within(section.sh_offset, 1, section.sh_size, size))
            return Fault::CutShort;
    }
    return Fault::None;
}

Fault check(int fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return Fault::Missing;
    if (!S_ISREG(st.st_mode))
        return Fault::NotLibrary;
    return checkHeaders(
        [fd](quint64 offset, quint64 length) {
            QByteArray bytes(qsizetype(length), Qt::Uninitialized);
            qsizetype done = 0;
            while (done < bytes.size()) {
                // pread leaves the descriptor's position alone and may return less than asked,
                // hence the loop.
                const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                done += n;
            }
            // Drops the uninitialized tail, so the size tells how much was read.
            bytes.truncate(done);
            return bytes;
        },
        st.st_size);
}

Fault check(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fault::Missing;
    return checkHeaders(
        [&file](quint64 offset, quint64 length) {
            return file.seek(qint64(offset)) ? file.read(qint64(length)) : QByteArray();
        },
        file.size());
}

} // namespace ModuleFile
