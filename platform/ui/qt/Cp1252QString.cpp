#include "Cp1252QString.h"

#include "platform/text/CodePage1252.h"

namespace platform::qt {

QString toQString(const Text& text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : text) {
        *out++ = QChar(codepage1252::unicodeOf(static_cast<unsigned char>(byte)));
    }
    return result;
}

Text toText(QStringView text) {
    // No character of the code page is a combining mark or changes under composition, so every
    // text that came from bytes composes to itself and the bytes come back unchanged.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    Text result;
    result.reserve(static_cast<std::size_t>(composed.size()));
    for (qsizetype index = 0; index < composed.size(); ++index) {
        char32_t character = composed[index].unicode();
        if (QChar::isHighSurrogate(character) && index + 1 < composed.size() &&
            composed[index + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(composed[index], composed[index + 1]);
            ++index;
        }
        result += static_cast<char>(codepage1252::byteOf(character).value_or('?'));
    }
    return result;
}

}  // namespace platform::qt
