// Any bytes through the window's conversion to Unicode and back come back unchanged; any
// UTF-16 becomes one byte for each character of its composed form (NFC).
#include <QList>
#include <QString>
#include <cstdint>
#include <string>

#include "Check.h"
#include "platform/ui/qt/Cp1252QString.h"

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check(platform::qt::toText(platform::qt::toQString(bytes)) == bytes, "every byte comes back");

    const QString units = QString::fromUtf16(reinterpret_cast<const char16_t*>(data),
                                             static_cast<qsizetype>(size / 2));
    const QString composed = units.normalized(QString::NormalizationForm_C);
    check(platform::qt::toText(units).size() == static_cast<std::size_t>(composed.toUcs4().size()),
          "one byte for each composed character");
    return 0;
}
