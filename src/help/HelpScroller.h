#pragma once
// The scrolling help text without any widget: the lines of the help file, the
// scroll offset, and the composition of one frame per tick over a blue
// gradient. frmHelp shows the frames and owns the timer and the button.
#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QVector>

class HelpScroller {
public:
    static constexpr int Breedte = 557;      // inner area of the picture, pixels
    static constexpr int Hoogte = 277;
    static constexpr int MaxRegels = 3000;
    // What is read of the help file at most: 3000 lines of a sensible width
    // fit easily; a line is cut far beyond the picture's width.
    static constexpr qsizetype MaxBytes = 1024 * 1024;
    static constexpr qsizetype MaxTekens = 400;
    static constexpr int Regelafstand = 18;  // 12 pt font + 6 pixels
    // Offsets, line places and colours are counted in these 1x pixels; the
    // picture is drawn at a factor of them.

    enum class Tik {
        Verder,          // a frame was shown, the text rose one pixel
        Herstart,        // the last line left the top; the text starts over
        HerstartMislukt  // as Herstart, but the file could not be read again
    };

    // `bestand` is the help file, read by laad().
    explicit HelpScroller(QString bestand);

    // Reads the help file anew and puts the text back below the picture. When
    // the file cannot be read nothing changes and the result is false.
    bool laad();

    // Draws the frames `schaal` times as large, into a picture of `maat`
    // pixels: fonts and line places grow, while the text still rises one 1x
    // pixel per tick, so a pass takes as long at any factor.
    void zetSchaal(double schaal, const QSize& maat);
    double schaal() const { return m_schaal; }

    // One tick: composes and shows a frame, then lowers the offset by one.
    // At the end of a pass the file is read again; the picture then keeps
    // the previous frame for this one tick.
    Tik tik();

    // The frame last shown; black until the first tick.
    const QImage& beeld() const { return m_beeld; }
    const QImage& achtergrond() const { return m_achtergrond; }
    const QStringList& regels() const { return m_regels; }
    int aantalRegels() const { return int(m_regels.size()); }
    // Lines measured and laid out so far: only those that came into view.
    int opgemaakteRegels() const;
    int verschuiving() const { return m_verschuiving; }
    const QFont& lettertype() const { return m_lettertype; }

    // Text colour of a line whose top stands at y.
    static QRgb kleurOpHoogte(int y);
    // Lines of a help file as stored: Windows-1252, ending at CR, CR LF or
    // LF; at most MaxRegels of them, each at most MaxTekens long.
    static QStringList leesRegels(const QByteArray& inhoud);
    // The gradient backdrop, Breedte x Hoogte or `maat`.
    static QImage tekenAchtergrond(const QSize& maat = QSize(Breedte, Hoogte));

private:
    bool passVoorbij() const;
    void componeer();

    QString m_bestand;
    QStringList m_regels;
    QVector<int> m_breedtes;  // pixel width of each line, -1 until first shown
    QVector<QStaticText> m_opgemaakt;  // each line laid out on its first showing
    int m_verschuiving = Hoogte;
    double m_schaal = 1;
    QSize m_maat{Breedte, Hoogte};
    QFont m_lettertype;
    int m_stijging = 0;       // font ascent: the top of a line's cell lies this far above its baseline
    QImage m_achtergrond;
    QImage m_buffer;          // composition of the next frame
    QImage m_beeld;
};
