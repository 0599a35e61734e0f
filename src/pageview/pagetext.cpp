#include "pageview/pagetext.h"

#include <QRegularExpression>

namespace {

constexpr auto kOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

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

// The source of an image element, from just after its opening quote. Our pages put the path
// on a line of its own (an empty line before it, the closing quote at the start of the line
// after it), so the path may hold any character a folder name can, quotes included; a source
// written on one line ends at its closing quote.
QString imageSource(QStringView rest) {
  static const QRegularExpression ownLine(R"(^[ \t]*[\r\n])");
  static const QRegularExpression closingLine(R"([\r\n][ \t]*")");
  if (ownLine.match(rest).hasMatch()) {
    if (auto end = closingLine.match(rest); end.hasMatch())
      return rest.first(end.capturedStart()).toString();
  }
  const qsizetype quote = rest.indexOf(u'"');
  return quote < 0 ? QString() : rest.first(quote).toString();
}

// The page's head: up to where the head ends, the body starts or an image comes, whichever is
// first. A folder's name in the image's path may hold anything, a Page-Enter line included:
// the effect is taken from the head only.
QStringView pageHead(const QString& text) {
  static const QRegularExpression headEnd(R"re(</\s*head\b|<\s*body\b|<img\b)re", kOptions);
  const auto end = headEnd.match(text);
  return end.hasMatch() ? QStringView(text).first(end.capturedStart()) : QStringView(text);
}

}  // namespace

PageContent parsePage(const QString& text) {
  static const QRegularExpression meta(
      R"re(<META\s+http-equiv\s*=\s*"\s*Page-Enter\s*"\s+content\s*=\s*"([^"]*)"\s*/?>)re",
      kOptions);
  static const QRegularExpression image(R"re(<img\s+src\s*=\s*")re", kOptions);
  PageContent page;
  if (auto m = meta.match(pageHead(text)); m.hasMatch()) page.effect = parseEffect(m.captured(1));
  if (auto m = image.match(text); m.hasMatch()) {
    const QString source = imageSource(QStringView(text).sliced(m.capturedEnd()));
    page.imagePath = pathFromAddress(source.trimmed());
  }
  return page;
}

QString pathFromAddress(const QString& address) {
  QString path = address.trimmed();
  if (path.startsWith("file://", Qt::CaseInsensitive)) path = path.mid(7);
  return path;
}
