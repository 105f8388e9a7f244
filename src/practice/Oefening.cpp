#include "practice/Oefening.h"

#include "platform/platform.h"

#include <QStringList>

int Trek(RandomSource& random, int n)
{
    return int(double(random.next()) * n + 1);
}

bool Poging(Oefening& o, int Niveau, int Bovengrens, RandomSource& random)
{
    const bool niveau2 = Niveau == 2;
    auto trek = [&](int n) { return Trek(random, n); };

    // The common draw.
    o.Getal1 = trek(9);
    o.Getal2 = trek(9);
    if (Niveau == 1) {
        o.Getal3 = trek(9);
        o.Getal4 = trek(9);
    } else {
        o.Getal3 = trek(99);
        o.Getal4 = trek(99);
    }

    switch (o.Soort) {
    case 1:
        if (o.Getal1 < o.Getal2) return false;
        o.Hulp1 = o.Getal1 - o.Getal2;
        o.Hulp2 = o.Hulp1 * o.Getal3;
        o.Uitkomst = o.Hulp2 - o.Getal4;
        return o.Uitkomst >= 0;
    case 2:
        if (o.Getal1 < o.Getal2) return false;
        o.Hulp1 = o.Getal1 - o.Getal2;
        o.Hulp2 = o.Hulp1 * o.Getal4;
        o.Uitkomst = o.Getal3 + o.Hulp2;
        return o.Uitkomst <= Bovengrens;
    case 3:
        if (niveau2) o.Getal3 = trek(999);
        o.Hulp1 = o.Getal1 * o.Getal2;
        o.Hulp2 = o.Getal3 + o.Hulp1;
        o.Uitkomst = o.Hulp2 - o.Getal4;
        return o.Uitkomst >= 0 && o.Uitkomst <= Bovengrens;
    case 4:
        if (niveau2) o.Getal4 = trek(9);
        o.Hulp1 = o.Getal2 * o.Getal4;
        o.Getal1 = o.Hulp1;
        o.Hulp2 = o.Getal1 / o.Getal2;
        o.Uitkomst = o.Hulp2 * o.Getal3;
        return o.Uitkomst <= Bovengrens;
    case 5:
        o.Hulp1 = o.Getal1 + o.Getal2;
        o.Hulp2 = o.Hulp1 * o.Getal3;
        o.Uitkomst = o.Hulp2 - o.Getal4;
        return o.Uitkomst >= 0 && o.Uitkomst <= Bovengrens;
    case 6:
        if (niveau2) {
            o.Getal1 = trek(99);
            o.Getal2 = trek(9);
            o.Getal3 = trek(99);
            o.Getal4 = trek(9);
        }
        o.Hulp1 = o.Getal1 * o.Getal2;
        o.Hulp2 = o.Getal3 * o.Getal4;
        o.Uitkomst = o.Hulp1 + o.Hulp2;
        return o.Uitkomst <= Bovengrens;
    case 7:
        if (niveau2) o.Getal3 = trek(999);
        o.Hulp1 = o.Getal2 * o.Getal4;
        o.Getal1 = o.Hulp1;
        o.Hulp2 = o.Getal1 / o.Getal2;
        o.Uitkomst = o.Getal3 + o.Hulp2;
        return o.Uitkomst <= Bovengrens;
    case 8:
        if (niveau2) o.Getal4 = trek(9);
        o.Hulp1 = o.Getal2 * o.Getal4;
        o.Getal1 = o.Hulp1;
        o.Hulp2 = o.Getal1 / o.Getal2;
        o.Hulp3 = o.Hulp2 + o.Getal4;
        o.Uitkomst = o.Getal3 * o.Hulp3;
        return o.Uitkomst <= Bovengrens;
    case 9:
        if (o.Getal1 < o.Getal2) return false;
        o.Hulp1 = o.Getal1 - o.Getal2;
        o.Hulp2 = o.Getal3 + o.Getal4;
        o.Uitkomst = o.Hulp1 * o.Hulp2;
        return o.Uitkomst <= Bovengrens && o.Uitkomst != 0;
    case 10:
        if (niveau2) o.Getal1 = trek(99);
        if (o.Getal1 < o.Getal2) return false;
        o.Hulp1 = o.Getal1 - o.Getal2;
        o.Getal3 = trek(niveau2 ? 999 : 99);
        o.Uitkomst = o.Getal3 - o.Hulp1;
        return o.Uitkomst >= 0;
    case 11:
        if (niveau2) o.Getal4 = trek(999);
        if (o.Getal1 < o.Getal2) return false;
        o.Hulp1 = o.Getal1 - o.Getal2;
        o.Getal3 = trek(99);
        o.Hulp2 = o.Getal3 - o.Hulp1;
        if (o.Hulp2 < 0) return false;
        o.Uitkomst = o.Hulp2 + o.Getal4;
        return o.Uitkomst <= Bovengrens;
    case 12:
        if (niveau2) o.Getal3 = trek(999);
        o.Hulp1 = o.Getal1 * o.Getal2;
        o.Uitkomst = o.Hulp1 + o.Getal3;
        return o.Uitkomst <= Bovengrens;
    }
    return false;
}

void MaakOefening(Oefening& o, int Niveau, int Bovengrens, RandomSource& random)
{
    random.reseed();
    o.Soort = Trek(random, 12);
    while (!Poging(o, Niveau, Bovengrens, random)) {
    }
}

QString Vraagtekst(const Oefening& o)
{
    const QString g1 = QString::number(o.Getal1), g2 = QString::number(o.Getal2),
                  g3 = QString::number(o.Getal3), g4 = QString::number(o.Getal4);
    const QString staart = QStringLiteral(" = ...  ?");
    switch (o.Soort) {
    case 1: return "(" + g3 + " x (" + g1 + " - " + g2 + ")) - " + g4 + staart;
    case 2: return g3 + " + ((" + g1 + " - " + g2 + ") x " + g4 + ")" + staart;
    case 3: return "(" + g3 + " + (" + g1 + " x " + g2 + ")) - " + g4 + staart;
    case 4: return g3 + " x (" + g1 + " : " + g2 + ")" + staart;
    case 5: return "((" + g1 + " + " + g2 + ") x " + g3 + ") - " + g4 + staart;
    case 6: return "(" + g1 + " x " + g2 + ") + (" + g3 + " x " + g4 + ")" + staart;
    case 7: return "(" + g1 + " : " + g2 + ") + " + g3 + staart;
    case 8: return g3 + " x ((" + g1 + " : " + g2 + ") + " + g4 + ")" + staart;
    case 9: return "(" + g1 + " - " + g2 + ") x (" + g3 + " + " + g4 + ")" + staart;
    case 10: return g3 + " - (" + g1 + " - " + g2 + ")" + staart;
    case 11: return "(" + g3 + " - (" + g1 + " - " + g2 + ")) + " + g4 + staart;
    case 12: return "(" + g1 + " x " + g2 + ") + " + g3 + staart;
    }
    return {};
}

namespace {
QString stap(int links, const char* teken, int rechts, int uitkomst)
{
    return QString::number(links) + QLatin1String(teken) + QString::number(rechts) + " = "
        + QString::number(uitkomst);
}
}

QString Uitwerking(const Oefening& o)
{
    const char* min = " - ";
    const char* maal = " x ";
    const char* plus = " + ";
    const char* deel = " : ";
    QStringList stappen;
    switch (o.Soort) {
    case 1:
        stappen << stap(o.Getal1, min, o.Getal2, o.Hulp1) << stap(o.Getal3, maal, o.Hulp1, o.Hulp2)
                << stap(o.Hulp2, min, o.Getal4, o.Uitkomst);
        break;
    case 2:
        stappen << stap(o.Getal1, min, o.Getal2, o.Hulp1) << stap(o.Hulp1, maal, o.Getal4, o.Hulp2)
                << stap(o.Getal3, plus, o.Hulp2, o.Uitkomst);
        break;
    case 3:
        stappen << stap(o.Getal1, maal, o.Getal2, o.Hulp1) << stap(o.Getal3, plus, o.Hulp1, o.Hulp2)
                << stap(o.Hulp2, min, o.Getal4, o.Uitkomst);
        break;
    case 4:
        stappen << stap(o.Getal1, deel, o.Getal2, o.Hulp2) << stap(o.Getal3, maal, o.Hulp2, o.Uitkomst);
        break;
    case 5:
        stappen << stap(o.Getal1, plus, o.Getal2, o.Hulp1) << stap(o.Hulp1, maal, o.Getal3, o.Hulp2)
                << stap(o.Hulp2, min, o.Getal4, o.Uitkomst);
        break;
    case 6:
        stappen << stap(o.Getal1, maal, o.Getal2, o.Hulp1) << stap(o.Getal3, maal, o.Getal4, o.Hulp2)
                << stap(o.Hulp1, plus, o.Hulp2, o.Uitkomst);
        break;
    case 7:
        stappen << stap(o.Getal1, deel, o.Getal2, o.Hulp2) << stap(o.Hulp2, plus, o.Getal3, o.Uitkomst);
        break;
    case 8:
        stappen << stap(o.Getal1, deel, o.Getal2, o.Hulp2) << stap(o.Hulp2, plus, o.Getal4, o.Hulp3)
                << stap(o.Getal3, maal, o.Hulp3, o.Uitkomst);
        break;
    case 9:
        stappen << stap(o.Getal1, min, o.Getal2, o.Hulp1) << stap(o.Getal3, plus, o.Getal4, o.Hulp2)
                << stap(o.Hulp1, maal, o.Hulp2, o.Uitkomst);
        break;
    case 10:
        stappen << stap(o.Getal1, min, o.Getal2, o.Hulp1) << stap(o.Getal3, min, o.Hulp1, o.Uitkomst);
        break;
    case 11:
        stappen << stap(o.Getal1, min, o.Getal2, o.Hulp1) << stap(o.Getal3, min, o.Hulp1, o.Hulp2)
                << stap(o.Hulp2, plus, o.Getal4, o.Uitkomst);
        break;
    case 12:
        stappen << stap(o.Getal1, maal, o.Getal2, o.Hulp1) << stap(o.Hulp1, plus, o.Getal3, o.Uitkomst);
        break;
    }
    return stappen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nHet juiste antwoord was dus : ")
        + QString::number(o.Uitkomst) + QStringLiteral(" .");
}
