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
    Text result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t character = text[index].unicode();
        if (QChar::isHighSurrogate(character) && index + 1 < text.size() &&
            text[index + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[index], text[index + 1]);
            ++index;
        }
        result += static_cast<char>(codepage1252::byteOf(character).value_or('?'));
    }
    return result;
}

}  // namespace platform::qt
