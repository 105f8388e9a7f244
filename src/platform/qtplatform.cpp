#include "platform/qtplatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <chrono>

namespace {
// Message texts carry CR LF; the toolkit wants plain line feeds.
QString forDisplay(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
}

int QtDialogs::message(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons)
{
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                      : QMessageBox::Warning,
                    title, forDisplay(text), QMessageBox::NoButton, QApplication::activeWindow());
    if (buttons == MessageButtons::YesNo) {
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("Nee"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.addButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    if (answer == QMessageBox::Yes) return AnswerYes;
    if (answer == QMessageBox::No) return AnswerNo;
    return AnswerOk;
}

QString QtDialogs::input(const QString& prompt, const QString& title)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setLabelText(forDisplay(prompt));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Annuleren"));
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue();
}

StdRandom::StdRandom()
{
    reseed();
}

float StdRandom::next()
{
    // 24 random bits give every float in [0, 1) on a 2^-24 grid; never 1.
    return float(engine() >> 8) * (1.0f / 16777216.0f);
}

void StdRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{std::uint32_t(now), std::uint32_t(std::uint64_t(now) >> 32),
                      std::uint32_t(device()), std::uint32_t(engine())};
    engine.seed(seq);
}

FileLayout findFileLayout(const QString& programFolder, const QString& scoresFolder,
                          const QString& userFolder,
                          const std::function<bool(const QString&)>& canSaveAs)
{
    const auto holdsGameFiles = [](const QString& folder) {
        const QDir map(folder);
        return map.exists(QStringLiteral("Beeld")) && map.exists(QStringLiteral("Geluid"))
            && map.exists(QStringLiteral("Data"));
    };
    const QString installed =
        QDir::cleanPath(programFolder + QStringLiteral("/" ZOLVANDER_INSTALLED_DATA));
    const bool besideProgram = holdsGameFiles(programFolder) || !holdsGameFiles(installed);

    FileLayout layout;
    layout.dataFolder = besideProgram ? programFolder : installed;
    const QString shared = scoreFileIn(programFolder + QStringLiteral("/Data"));
    if (!scoresFolder.isEmpty())
        layout.scoreFile = scoreFileIn(scoresFolder);
    // An installed program's folders belong to the package manager, never to the game.
    else if (besideProgram && canSaveAs(shared))
        layout.scoreFile = shared;
    else
        layout.scoreFile = scoreFileIn(userFolder);
    return layout;
}

bool canSaveAs(const QString& file)
{
    const QFileInfo info(file);
    if (!info.dir().exists()) return false;
    // Saving writes a new file beside the old one and the lock is a file too:
    // try making one, since permission bits alone do not tell (root, ACLs,
    // read-only mounts).
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.zolvander-XXXXXX"));
    if (!probe.open()) return false;
    return !info.exists() || info.isWritable();
}

QString accountName()
{
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString account = qEnvironmentVariable(name);
        if (!account.isEmpty()) return account;
    }
    return {};
}

QString chooseSaveFile(const QString& title, const QString& suggestion, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                        QDir::home().filePath(suggestion), filter);
}

AppPaths::AppPaths(const QString& programFolder, const QString& scoresFolder)
    : layout(findFileLayout(programFolder, scoresFolder,
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                            canSaveAs))
{
}

QString AppPaths::dataFolder() const
{
    return layout.dataFolder;
}

QString AppPaths::scoreFile() const
{
    return layout.scoreFile;
}

QString AppPaths::currentFolder() const
{
    return QDir::currentPath();
}

QPixmap QtPictures::read(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void DesktopLinks::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void QtProgramEnd::endNow()
{
    if (silence) silence();
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
