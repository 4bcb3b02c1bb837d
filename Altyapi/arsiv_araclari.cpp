#include "Altyapi/arsiv_araclari.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <zip.h>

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

QList<ArsivAraci> arsiv_araclari(const QString& arsiv, const QString& secim) {
    AracListesi liste;
    {
        QMutexLocker k(&sinama().kilit);
        liste = sinama().liste;
    }
    return liste ? liste(arsiv, secim) : ic::platform_arsiv_araclari(arsiv, secim);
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

// bsdtar -tv: "<mode> <links> <owner> <group> <size> <month> <day> <time|year> <name>"; a
// device shows "<major>,<minor>" in place of its size.
std::optional<QList<ArsivUyesi>> _tar_coz(const QString& metin) {
    static const QRegularExpression satir(QStringLiteral(
        "^(\\S)\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+(?:,\\s*\\d+)?)\\s+\\S+\\s+\\d+\\s+\\S+\\s(.*)$"));
    QList<ArsivUyesi> l;
    for (const QString& s : metin.split(u'\n')) {
        const QString t = s.endsWith(u'\r') ? s.chopped(1) : s;
        if (t.trimmed().isEmpty()) continue;
        const auto m = satir.match(t);
        if (!m.hasMatch()) return std::nullopt;
        ArsivUyesi u;
        u.tur = _kip_turu(m.captured(1).at(0));
        u.boyut = m.captured(2).contains(u',') ? 0 : m.captured(2).toLongLong();
        u.ad = m.captured(3);
        if (u.tur == Tur::baglanti) u.ad = u.ad.section(QStringLiteral(" -> "), 0, 0);
        // A hard link names another member; it is never taken.
        if (u.tur == Tur::dosya && u.ad.contains(QStringLiteral(" link to "))) u.tur = Tur::diger;
        l << u;
    }
    return l;
}

// 7z l -slt: blocks of "Key = value" lines after the "----------" line. The kind comes from
// "Attributes" (Windows letters, then the Unix mode when stored), "Mode" (tar and the like),
// "Folder" and the link keys; a member none of them describes is of an unknown kind.
std::optional<QList<ArsivUyesi>> _yedi_coz(const QString& metin) {
    const QStringList satirlar = metin.split(u'\n');
    qsizetype i = 0;
    while (i < satirlar.size() && satirlar[i].trimmed() != QStringLiteral("----------")) ++i;
    if (i == satirlar.size()) return std::nullopt;
    QList<ArsivUyesi> l;
    std::optional<ArsivUyesi> u;
    bool bilindi = false;
    const auto bitir = [&] {
        if (u) {
            if (!bilindi) u->tur = Tur::diger;
            l << *u;
        }
        u.reset();
        bilindi = false;
    };
    // A kind other than a regular file, once known, is never made a file again by a later key.
    const auto tur_koy = [&](Tur k) {
        if (!bilindi || u->tur == Tur::dosya) u->tur = k;
        bilindi = true;
    };
    for (++i; i < satirlar.size(); ++i) {
        const QString t = satirlar[i].trimmed();
        if (t.isEmpty()) {
            bitir();
            continue;
        }
        const qsizetype es = t.indexOf(QStringLiteral(" = "));
        const QString anahtar = es < 0 ? t.chopped(t.endsWith(u'=') ? 1 : 0).trimmed() : t.left(es);
        const QString deger = es < 0 ? QString() : t.mid(es + 3).trimmed();
        if (anahtar == u"Path") {
            bitir();
            u.emplace();
            u->ad = deger;
        } else if (!u) {
            continue;
        } else if (anahtar == u"Size") {
            u->boyut = deger.toLongLong();
        } else if (anahtar == u"Folder" && deger == u"+") {
            tur_koy(Tur::klasor);
        } else if (anahtar == u"Attributes" && !deger.isEmpty()) {
            const QStringList p = deger.split(u' ', Qt::SkipEmptyParts);
            tur_koy(p.first().contains(u'D') ? Tur::klasor : Tur::dosya);
            if (p.size() > 1) tur_koy(_kip_turu(p.last().at(0)));
        } else if (anahtar == u"Mode" && !deger.isEmpty()) {
            tur_koy(_kip_turu(deger.at(0)));
        } else if (anahtar == u"Symbolic Link" && !deger.isEmpty()) {
            tur_koy(Tur::baglanti);
        } else if (anahtar == u"Hard Link" && !deger.isEmpty()) {
            tur_koy(Tur::diger);  // names another member; never taken
        } else if (anahtar == u"Encrypted" && deger == u"+") {
            u->sifreli = true;
        }
    }
    bitir();
    return l;
}

// unrar lt: blocks with "Name: ", "Type: ", "Size: " and "Flags: " lines; without a "Type: "
// line the kind is unknown.
std::optional<QList<ArsivUyesi>> _unrar_coz(const QString& metin) {
    QList<ArsivUyesi> l;
    for (const QString& s : metin.split(u'\n')) {
        const QString t = s.trimmed();
        if (t.startsWith(QStringLiteral("Name: "))) {
            l << ArsivUyesi{t.mid(6), 0, Tur::diger};
        } else if (!l.isEmpty() && t.startsWith(QStringLiteral("Type: "))) {
            const QString tur = t.mid(6).trimmed();
            l.last().tur = tur == u"File" ? Tur::dosya : tur == u"Directory" ? Tur::klasor
                           : tur.contains(QStringLiteral("link"), Qt::CaseInsensitive) ? Tur::baglanti
                                                                                       : Tur::diger;
        } else if (!l.isEmpty() && t.startsWith(QStringLiteral("Size: "))) {
            l.last().boyut = t.mid(6).trimmed().toLongLong();
        } else if (!l.isEmpty() && t.startsWith(QStringLiteral("Flags: ")) && t.contains(QStringLiteral("encrypted"))) {
            l.last().sifreli = true;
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

std::optional<std::vector<bool>> zip_duzenli_girdiler(const QString& yol) {
    int hata = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata);
    if (!za) return std::nullopt;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0) {
        zip_discard(za);
        return std::nullopt;
    }
    std::vector<bool> l;
    l.reserve(size_t(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_uint8_t sistem = 0;
        zip_uint32_t nitelik = 0;
        bool duzenli = true;
        if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &sistem, &nitelik) == 0 && sistem == ZIP_OPSYS_UNIX) {
            const zip_uint32_t tur = (nitelik >> 16) & 0170000u;  // the file-type bits of the mode
            duzenli = tur == 0 || tur == 0100000u;
        }
        l.push_back(duzenli);
    }
    zip_discard(za);
    return l;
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
