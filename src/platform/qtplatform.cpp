#include "platform/qtplatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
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

QString AppPaths::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::currentFolder() const
{
    return QDir::currentPath();
}

QPixmap QtPictures::load(const QString& path)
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
