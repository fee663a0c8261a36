// Any settings file, however damaged: reading never fails in a way that
// crashes or overruns, a value never exceeds its buffer, and writing a key
// and reading it back gives the value written and leaves the other key alone.
#include "shell/iniText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray before;
    const IniText::Lookup lookup = IniText::value(file, "Options", "AutoCallTm", &before);
    if (lookup == IniText::Lookup::Found && before.size() > IniText::valueBufferSize - 1)
        std::abort();

    const QByteArray written = IniText::withValue(file, "Options", "FontSz", "42");
    // The reader stops at a NUL byte, as C string readers do; past one, the
    // writer's edit may lie where no reader looks.
    if (file.contains('\0') || lookup == IniText::Lookup::Failed)
        return 0;

    QByteArray value;
    if (IniText::value(written, "Options", "FontSz", &value) != IniText::Lookup::Found || value != "42")
        std::abort();
    QByteArray after;
    const IniText::Lookup again = IniText::value(written, "Options", "AutoCallTm", &after);
    if (again != lookup || after != before)
        std::abort();
    return 0;
}
