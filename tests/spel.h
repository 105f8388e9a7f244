#pragma once
// The game as the widget tests set it up: the scripted services, the game
// (Toepassing) made from them and its main screen, and the teardown in the
// reverse order. A test class derives from it beside QObject, fills in the
// services' paths and draws between Platform() and Maak(), and calls Weg()
// from cleanup().
#include "platform/scripted.h"
#include "practice/frmZolvander.h"
#include "shell/Toepassing.h"

#include <QPointer>
#include <QString>
#include <QTest>

#include <memory>

struct Spelopzet {
    std::unique_ptr<ScriptedPlatform> sp;
    std::unique_ptr<Toepassing> app;
    QPointer<frmZolvander> f;

    // New services, the game's files in `programmamap` (by default the
    // build's own pictures and sounds) and, when given, the score file.
    ScriptedPlatform& Diensten(const QString& programmamap = QStringLiteral(ZOLVANDER_BUILD_DIR),
                               const QString& scorebestand = QString())
    {
        sp = std::make_unique<ScriptedPlatform>();
        sp->paths.program = programmamap;
        if (!scorebestand.isEmpty()) sp->paths.scores = scorebestand;
        return *sp;
    }

    // The game from the services as they are now, `naam` the player's name
    // when given (the name prompt's answer).
    Toepassing& Maak(const QString& naam = QString())
    {
        app = std::make_unique<Toepassing>(sp->platform);
        if (!naam.isNull()) app->Gebruiker = naam;
        return *app;
    }

    // The main screen, made and connected; shown and active when `tonen`
    // (false when it did not become active).
    bool Hoofdscherm(bool tonen = true)
    {
        f = app->Hoofdscherm();
        if (!tonen) return true;
        f->show();
        f->activateWindow();
        return QTest::qWaitForWindowActive(f);
    }

    void Weg()
    {
        app.reset();
        sp.reset();
    }
};

// Varied draws, the same in every run (xorshift32, Marsaglia 2003): the same
// draw again and again cannot make every kind at every level, as "op maat"
// and its chooser need.
inline void Gevarieerd(ScriptedRandom& random, int aantal)
{
    quint32 x = 2463534242u;
    for (int i = 0; i < aantal; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        random.values.enqueue(float(x >> 8) / 16777216.0f);
    }
}
