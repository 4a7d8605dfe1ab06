// The run view on a real X server (Xvfb), where a window is only drawn once
// the server has mapped it: the server says it is viewable, and the pixels
// the server holds for it, read back from the screen, are the graph as
// drawn, its background in the style's colour.
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QTest>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include "pictures/picture_style.h"
#include "support/qt/qt_window_fixture.h"
#include "ui/qt/picture_painter.h"
#include "ui/qt/run_view_form.h"

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Whether the server shows `window`: mapped, and every parent mapped too.
bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The screen's pixels in `area`, as the server holds them.
QImage ScreenPixels(xcb_connection_t* connection, QRect area) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                          static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                                          static_cast<std::uint16_t>(area.width()),
                                          static_cast<std::uint16_t>(area.height()), ~0u),
                            nullptr),
        &std::free);
    if (reply == nullptr || reply->depth != 24 ||
        xcb_get_image_data_length(reply.get()) != area.width() * area.height() * 4) {
        return {};
    }
    // 32 bits a pixel, blue first: the layout of QImage's RGB32.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
                  QImage::Format_RGB32)
        .copy();
}

}  // namespace

class XServerTest : public QObject {
    Q_OBJECT

private slots:
    void theRunViewIsMappedAndItsGraphReachesTheScreen();
};

void XServerTest::theRunViewIsMappedAndItsGraphReachesTheScreen() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    xcb_connection_t* connection = Connection();
    QVERIFY(connection != nullptr);

    kolvari::testing::QtRaceFolder folder;
    QVERIFY(folder.IsValid());
    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(folder.Ride(QStringLiteral("Replay_0.dat")));
    kolvari::qt::TRunViewForm* view = kolvari::testing::OpenRunView(window.form);
    QVERIFY(view != nullptr);
    QVERIFY(Viewable(connection, static_cast<xcb_window_t>(window.form.winId())));
    QVERIFY(Viewable(connection, static_cast<xcb_window_t>(view->winId())));

    // The graph at its view's size, then on the screen once the server has
    // drawn it: a generous limit for a loaded machine, no fixed pause.
    QWidget& graph = *view->GraphView;
    QTRY_VERIFY_WITH_TIMEOUT(view->Model().Built(kolvari::RunPicture::Graph) != nullptr &&
                                 view->Model().Built(kolvari::RunPicture::Graph)->width == graph.width() &&
                                 view->Model().Built(kolvari::RunPicture::Graph)->height == graph.height(),
                             20000);
    const QImage drawn = kolvari::qt::PictureImage(*view->Model().Built(kolvari::RunPicture::Graph))
                             .convertToFormat(QImage::Format_RGB32);
    const QRect onScreen(graph.mapToGlobal(QPoint(0, 0)), graph.size());
    QVERIFY(QRect(QPoint(0, 0), graph.screen()->size()).contains(onScreen));
    QTRY_COMPARE_WITH_TIMEOUT(ScreenPixels(connection, onScreen), drawn, 20000);

    // Not only the same as its own drawing: the picture's ground is the
    // style's background, and the speed line is drawn on it.
    const QImage shown = ScreenPixels(connection, onScreen);
    const QRgb ground = qRgb(kolvari::pictures::kBackground.red, kolvari::pictures::kBackground.green,
                             kolvari::pictures::kBackground.blue);
    QCOMPARE(shown.pixel(1, 1), ground);
    QCOMPARE(shown.pixel(shown.width() - 2, shown.height() - 2), ground);
    int other = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            other += shown.pixel(x, y) != ground && shown.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    QVERIFY2(other > shown.width(), QByteArray::number(other));
}

QTEST_MAIN(XServerTest)
#include "x_server_test.moc"
