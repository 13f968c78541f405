// emblemgen: renders one coat-of-arms SVG into a JPEG of a given size, for the quiz's Wopen folder.
#include "emblemrender.h"

#include <QGuiApplication>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

#include <optional>

namespace {

// The picker shows pictures up to 100 x 100 and the main window cuts them at 75 x 75, so the
// default keeps the whole shield visible there and lets a selected picture grow to 82 x 100.
constexpr int DefaultWidth = 62;
constexpr int DefaultHeight = 75;

struct Request {
    QString svgPath;
    QString jpegPath;
    QSize size;
};

int fail(const QString &message) {
    QTextStream(stderr) << "emblemgen: " << message << '\n';
    return 1;
}

std::optional<int> positiveNumber(const QString &text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<Request> parseRequest(const QStringList &arguments, QString &error) {
    if (arguments.size() != 3 && arguments.size() != 5) {
        error = QStringLiteral("usage: emblemgen <in.svg> <out.jpg> [width height]");
        return std::nullopt;
    }
    Request request{arguments.at(1), arguments.at(2), QSize(DefaultWidth, DefaultHeight)};
    if (arguments.size() == 5) {
        const auto width = positiveNumber(arguments.at(3));
        const auto height = positiveNumber(arguments.at(4));
        if (!width || !height) {
            error = QStringLiteral("width and height must be positive whole numbers, got \"%1\" "
                                   "and \"%2\"")
                        .arg(arguments.at(3), arguments.at(4));
            return std::nullopt;
        }
        request.size = QSize(*width, *height);
    }
    return request;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    QString error;
    const auto request = parseRequest(QGuiApplication::arguments(), error);
    if (!request)
        return fail(error);

    QSvgRenderer renderer(request->svgPath);
    if (!renderer.isValid() || renderer.viewBoxF().isEmpty())
        return fail(QStringLiteral("cannot read \"%1\" as an SVG drawing").arg(request->svgPath));

    if (!WriteEmblemJpeg(RenderEmblem(renderer, request->size), request->jpegPath, error))
        return fail(QStringLiteral("cannot write \"%1\": %2").arg(request->jpegPath, error));
    return 0;
}
