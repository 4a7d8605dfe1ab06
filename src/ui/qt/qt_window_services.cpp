#include "ui/qt/qt_window_services.h"

#include <string_view>

#include <QAbstractItemView>
#include <QBuffer>
#include <QByteArray>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "platform/whole_file.h"
#include "translation/translation.h"
#include "ui/qt/picture_painter.h"
#include "ui/qt/qt_text.h"
#include "ui/run_view_texts.h"
#include "ui/window_texts.h"

namespace kolvari::qt {
namespace {

template <typename Filters>
QStringList NameFilters(const Filters& filters) {
    QStringList names;
    for (const window_text::FileFilter& filter : filters) {
        // "*.*" means every file; on POSIX file systems that is "*", as many
        // names have no dot.
        const std::string_view pattern = filter.pattern;
        const QString qtPattern =
            pattern == "*.*" ? QStringLiteral("*") : QString::fromLatin1(filter.pattern);
        names << QStringLiteral("%1 (%2)").arg(DisplayText(Tr(filter.description)), qtPattern);
    }
    return names;
}

void ConfigureCommon(QFileDialog& dialog, const QStringList& filters) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(QString());
    dialog.setSizeGripEnabled(true);
}

std::optional<std::string> Execute(QFileDialog& dialog, const std::string& fileName) {
    QString initial = PathToQt(fileName);
    // A name with a folder opens the dialog in that folder, a relative one
    // taken from the working folder; a bare name keeps the dialog's folder.
    if (QDir::isRelativePath(initial) && initial.contains(QLatin1Char('/'))) {
        initial = QFileInfo(initial).absoluteFilePath();
    }
    dialog.selectFile(initial);
    const int answer = dialog.exec();
    // The name box's list of suggestions is a popup of its own: a name typed
    // and confirmed with Enter can leave it open over the window, where it
    // would take the next click. It goes with the dialog.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        if (QAbstractItemView* list = completer->popup(); list != nullptr && list->isVisible()) {
            list->hide();
        }
    }
    if (answer != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return PathFromQt(chosen.first());
}

}  // namespace

void ConfigureOpenDialog(QFileDialog& dialog) {
    dialog.setWindowTitle(DisplayText(Tr(window_text::kOpenDialogTitle)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    ConfigureCommon(dialog, NameFilters(window_text::kOpenDialogFilters));
}

void ConfigureSaveDialog(QFileDialog& dialog) {
    // The system's default title for a save dialog.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    ConfigureCommon(dialog, NameFilters(window_text::kSaveDialogFilters));
}

// The start folder is taken now: a dialog made later without one would open
// in the folder another dialog last showed.
QtFileDialogs::QtFileDialogs(QWidget& parent) : parent_(parent), startFolder_(QDir::currentPath()) {}

QFileDialog& QtFileDialogs::OpenDialog() {
    if (openDialog_ == nullptr) {
        openDialog_ = new QFileDialog(&parent_, QString(), startFolder_);
        ConfigureOpenDialog(*openDialog_);
    }
    return *openDialog_;
}

QFileDialog& QtFileDialogs::SaveDialog() {
    if (saveDialog_ == nullptr) {
        saveDialog_ = new QFileDialog(&parent_, QString(), startFolder_);
        ConfigureSaveDialog(*saveDialog_);
    }
    return *saveDialog_;
}

std::optional<std::string> QtFileDialogs::ExecuteOpenDialog(const std::string& fileName) {
    return Execute(OpenDialog(), fileName);
}

std::optional<std::string> QtFileDialogs::ExecuteSaveDialog(const std::string& fileName) {
    return Execute(SaveDialog(), fileName);
}

QtRunViewDialogs::QtRunViewDialogs(QWidget& parent) : parent_(parent) {}

QtRunViewDialogs::~QtRunViewDialogs() = default;

std::optional<PictureNameChoice> QtRunViewDialogs::ExecuteSavePictureDialog(const std::string& fileName,
                                                                            PictureFormat filter,
                                                                            const std::string& title) {
    const QStringList filters = NameFilters(run_view_text::kSaveDialogFilters);
    QString selected = filters.at(filter == PictureFormat::Svg ? 1 : 0);
    const QString chosen = QFileDialog::getSaveFileName(&parent_, DisplayText(title),
                                                        PathToQt(fileName), filters.join(QStringLiteral(";;")),
                                                        &selected);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return PictureNameChoice {PathFromQt(chosen), selected == filters.at(1) ? PictureFormat::Svg : PictureFormat::Png};
}

std::optional<std::string> QtRunViewDialogs::ExecuteCompareDialog(const std::string& fileName) {
    // Made at the first comparison, not with the run view: its pictures come first.
    if (compareDialog_ == nullptr) {
        compareDialog_ = new QFileDialog(&parent_);
        compareDialog_->setWindowTitle(DisplayText(Tr(run_view_text::kCompareDialogTitle)));
        compareDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        compareDialog_->setFileMode(QFileDialog::ExistingFile);
        ConfigureCommon(*compareDialog_, NameFilters(run_view_text::kCompareDialogFilters));
    }
    return Execute(*compareDialog_, fileName);
}

std::optional<std::string> QtRunViewDialogs::EncodePng(const pictures::Picture& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !PictureImage(picture).save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

void QtErrorBox::ShowError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, DisplayText(Tr(window_text::kApplicationTitle)),
                    DisplayText(message), QMessageBox::Ok, &parent_);
    box.exec();
}

}  // namespace kolvari::qt
