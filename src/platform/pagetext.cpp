/*
 * Reads a page's first Page-Enter META tag into a transition effect and its first img src into a
 * file path. Attributes must come in the order the patterns give, and only the first match of each
 * is used.
 */
#include "platform/pagetext.h"

#include <QRegularExpression>

namespace {

constexpr auto kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// The whole content must be one call. "revealTrans(Duration=2.5,Transition=12)" gives number 12
// and duration 2.5. blendTrans always gets 24, and a transition number too large for an int gives
// none.
std::optional<PageEffect> parseEffect(const QString& content) {
  static const QRegularExpression reveal(
      R"(^\s*revealTrans\s*\(\s*duration\s*=\s*([0-9]+(?:\.[0-9]+)?)\s*,\s*Transition\s*=\s*([0-9]+)\s*\)\s*$)",
      kOptions);
  static const QRegularExpression blend(
      R"(^\s*blendTrans\s*\(\s*duration\s*=\s*([0-9]+(?:\.[0-9]+)?)\s*\)\s*$)", kOptions);
  if (auto m = reveal.match(content); m.hasMatch()) {
    bool ok = false;
    const int n = m.captured(2).toInt(&ok);
    if (!ok) return std::nullopt;
    return PageEffect{n, m.captured(1).toDouble()};
  }
  if (auto m = blend.match(content); m.hasMatch()) return PageEffect{24, m.captured(1).toDouble()};
  return std::nullopt;
}

}  // namespace

PageContent parsePage(const QString& text) {
  static const QRegularExpression meta(
      R"re(<META\s+http-equiv\s*=\s*"\s*Page-Enter\s*"\s+content\s*=\s*"([^"]*)"\s*/?>)re",
      kOptions);
  static const QRegularExpression image(R"re(<img\s+src\s*=\s*"([^"]*)")re", kOptions);
  PageContent page;
  if (auto m = meta.match(text); m.hasMatch()) page.effect = parseEffect(m.captured(1));
  if (auto m = image.match(text); m.hasMatch())
    page.imagePath = pathFromAddress(m.captured(1).trimmed());
  return page;
}

QString pathFromAddress(const QString& address) {
  QString path = address.trimmed();
  if (path.startsWith("file://", Qt::CaseInsensitive)) path = path.mid(7);
  return path;
}
