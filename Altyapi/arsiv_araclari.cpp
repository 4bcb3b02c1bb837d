#include "Altyapi/arsiv_araclari.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace altyapi {

namespace {
struct Sinama {
    QMutex kilit;
    AracListesi liste;
    int sure_ms = 0;
};
Sinama& sinama() {
    static Sinama s;
    return s;
}
} // namespace

QList<ArsivAraci> arsiv_araclari(const QString& arsiv, const QString& ham, const QString& secim) {
    AracListesi liste;
    {
        QMutexLocker k(&sinama().kilit);
        liste = sinama().liste;
    }
    return liste ? liste(arsiv, ham, secim) : ic::platform_arsiv_araclari(arsiv, ham, secim);
}

namespace {

using Tur = ArsivUyesi::Tur;

// The kind of a member from the first letter of its Unix mode.
Tur _kip_turu(QChar c) {
    if (c == u'-') return Tur::dosya;
    if (c == u'd') return Tur::klasor;
    if (c == u'l') return Tur::baglanti;
    return Tur::diger;
}

// bsdtar -tv: "<mode> <links> <owner> <group> <size> <month> <day> <time|year> <name>".
std::optional<QList<ArsivUyesi>> _tar_coz(const QString& metin) {
    static const QRegularExpression satir(
        QStringLiteral("^(\\S)\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+\\S+\\s+\\d+\\s+\\S+\\s(.*)$"));
    QList<ArsivUyesi> l;
    for (const QString& s : metin.split(u'\n')) {
        const QString t = s.endsWith(u'\r') ? s.chopped(1) : s;
        if (t.trimmed().isEmpty()) continue;
        const auto m = satir.match(t);
        if (!m.hasMatch()) return std::nullopt;
        ArsivUyesi u;
        u.tur = _kip_turu(m.captured(1).at(0));
        u.boyut = m.captured(2).toLongLong();
        u.ad = m.captured(3);
        if (u.tur == Tur::baglanti) u.ad = u.ad.section(QStringLiteral(" -> "), 0, 0);
        // A hard link names another member; it is never taken.
        if (u.tur == Tur::dosya && u.ad.contains(QStringLiteral(" link to "))) u.tur = Tur::diger;
        l << u;
    }
    return l;
}

// 7z l -slt: blocks of "Key = value" lines after the "----------" line.
std::optional<QList<ArsivUyesi>> _yedi_coz(const QString& metin) {
    const QStringList satirlar = metin.split(u'\n');
    qsizetype i = 0;
    while (i < satirlar.size() && satirlar[i].trimmed() != QStringLiteral("----------")) ++i;
    if (i == satirlar.size()) return std::nullopt;
    QList<ArsivUyesi> l;
    std::optional<ArsivUyesi> u;
    const auto bitir = [&] {
        if (u) l << *u;
        u.reset();
    };
    for (++i; i < satirlar.size(); ++i) {
        const QString t = satirlar[i].trimmed();
        if (t.isEmpty()) {
            bitir();
            continue;
        }
        const qsizetype es = t.indexOf(QStringLiteral(" = "));
        const QString anahtar = es < 0 ? t.chopped(t.endsWith(u'=') ? 1 : 0).trimmed() : t.left(es);
        const QString deger = es < 0 ? QString() : t.mid(es + 3);
        if (anahtar == u"Path") {
            bitir();
            u = ArsivUyesi{};
            u->ad = deger;
        } else if (!u) {
            continue;
        } else if (anahtar == u"Size") {
            u->boyut = deger.toLongLong();
        } else if (anahtar == u"Folder" && deger == u"+") {
            u->tur = Tur::klasor;
        } else if (anahtar == u"Attributes") {
            const QStringList p = deger.split(u' ', Qt::SkipEmptyParts);
            if (!p.isEmpty() && p.first().contains(u'D')) u->tur = Tur::klasor;
            if (p.size() > 1 && !p.last().isEmpty()) {
                const Tur k = _kip_turu(p.last().at(0));
                if (k != Tur::dosya) u->tur = k;
            }
        }
    }
    bitir();
    return l;
}

// unrar lt: blocks with "Name: ", "Type: " and "Size: " lines.
std::optional<QList<ArsivUyesi>> _unrar_coz(const QString& metin) {
    QList<ArsivUyesi> l;
    for (const QString& s : metin.split(u'\n')) {
        const QString t = s.trimmed();
        if (t.startsWith(QStringLiteral("Name: "))) {
            l << ArsivUyesi{t.mid(6), 0, Tur::dosya};
        } else if (!l.isEmpty() && t.startsWith(QStringLiteral("Type: "))) {
            const QString tur = t.mid(6).trimmed();
            l.last().tur = tur == u"File" ? Tur::dosya : tur == u"Directory" ? Tur::klasor
                           : tur.contains(QStringLiteral("link"), Qt::CaseInsensitive) ? Tur::baglanti
                                                                                       : Tur::diger;
        } else if (!l.isEmpty() && t.startsWith(QStringLiteral("Size: "))) {
            l.last().boyut = t.mid(6).trimmed().toLongLong();
        }
    }
    return l;
}

} // namespace

std::optional<QList<ArsivUyesi>> liste_coz(ListeBicimi bicim, const QByteArray& cikti) {
    const QString metin = QString::fromUtf8(cikti);
    switch (bicim) {
    case ListeBicimi::tar: return _tar_coz(metin);
    case ListeBicimi::yedi: return _yedi_coz(metin);
    case ListeBicimi::unrar: return _unrar_coz(metin);
    }
    return std::nullopt;
}

QByteArray secim_icerigi(ListeBicimi bicim, const QStringList& adlar) {
    QByteArray b;
    for (const QString& ad : adlar) {
        if (bicim == ListeBicimi::tar) {
            // bsdtar reads patterns: every pattern character is escaped; names end with NUL.
            QString e;
            for (const QChar c : ad) {
                if (c == u'*' || c == u'?' || c == u'[' || c == u']' || c == u'\\') e += u'\\';
                e += c;
            }
            b += e.toUtf8();
            b += '\0';
        } else {
            b += ad.toUtf8();
            b += '\n';
        }
    }
    return b;
}

int arsiv_araci_suresi_ms() {
    QMutexLocker k(&sinama().kilit);
    return sinama().sure_ms > 0 ? sinama().sure_ms : ARSIV_ARACI_SURESI_MS;
}

void arsiv_araclari_sinama(AracListesi liste, int sure_ms) {
    QMutexLocker k(&sinama().kilit);
    sinama().liste = std::move(liste);
    sinama().sure_ms = sure_ms;
}

} // namespace altyapi
