#include "Cekirdek/belge/arsiv_acici.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include "Altyapi/arsiv_araclari.h"
#include "Altyapi/dos_kodlari.h"
#include "Altyapi/kullanici.h"
#include "Altyapi/surec.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>
#include <utility>

namespace cekirdek::arsiv_acici {

namespace {

constexpr qint64 _DOSYA_SINIRI = 62914560;     // 60 MiB: largest member taken
constexpr qint64 _TOPLAM_SINIR = 2147483648LL;  // 2 GiB: sizes taken in one expansion
constexpr int _ADET_SINIRI = 2000;              // files taken in one expansion
constexpr qint64 _ESKI_SANIYE = 86400;          // work folders older than this are left-overs

// A file error other than the archive messages (a member that cannot be written, a missing
// archive): the archive fails with "Arşiv açılamadı: %s".
struct DosyaSorunu {
    QString neden;
};

gunluk::Gunlukcu _arsiv_log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.arsiv_acici")); }

// Sizes and count of the files lying in the work folder: one count for the whole expansion,
// every chosen archive and its inner archives together, so the limits bound the disk one
// reading uses.
struct Sayac {
    qint64 toplam = 0;
    int adet = 0;
};

struct Acilan {
    QStringList yollar;
    int atlanan = 0;  // not taken for their kind: extension, link or device, an archive too deep
    int buyuk = 0;    // not taken for their size
    QList<QPair<QString, QString>> bos;  // not taken, having nothing in them: name, sentence
};

// Files written for an archive that is then refused go at once, and give their share of the
// limits back.
void _geri_al(const QStringList& yollar, Sayac& sayac) {
    for (const QString& y : yollar) {
        const qint64 boyut = QFileInfo(y).size();
        if (QFile::remove(y)) {
            sayac.toplam -= boyut;
            --sayac.adet;
        }
    }
}

QString _cok_buyuk(const QString& ad) {
    return QStringLiteral("'%1' çok büyük (2 GB / 2000 dosya sınırı aşıldı).").arg(ad);
}

// `adet` files of `toplam` bytes more: an archive that alone is over the limits is too large;
// one that would take the expansion past them is refused with the sentence that says so.
void _sigar_mi(const Sayac& sayac, int adet, qint64 toplam, const QString& ad) {
    if (adet > _ADET_SINIRI || toplam > _TOPLAM_SINIR) throw ArsivHatasi(_cok_buyuk(ad));
    if (sayac.adet + adet > _ADET_SINIRI || sayac.toplam + toplam > _TOPLAM_SINIR)
        throw ArsivHatasi(QStringLiteral("'%1' alınmadı: seçilen arşivler birlikte 2 GB / 2000 dosya sınırını aşıyor.").arg(ad));
}

QString _ad(const QString& yol) { return QFileInfo(yol).fileName(); }

// The last path component of a member name; backslashes count as separators.
QString _uye_adi(QString ad) {
    ad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (ad.endsWith(QLatin1Char('/'))) ad.chop(1);
    return ad.mid(ad.lastIndexOf(QLatin1Char('/')) + 1);
}

// Longest base name handed back, in UTF-8 bytes: every file system takes it (255 bytes or
// UTF-16 units per name), and it leaves room for the work folders on a short Windows path.
constexpr qsizetype _AD_SINIRI = 150;
// An extension longer than this is no extension: the name is cut as a whole.
constexpr qsizetype _UZANTI_SINIRI = 16;

qsizetype _bayt(const QString& s) { return s.toUtf8().size(); }

// Stem and extension (from the last dot) of a name; a very long "extension" is part of the stem.
std::pair<QString, QString> _kok_uzanti(const QString& ad) {
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    if (nokta <= 0 || _bayt(ad.mid(nokta)) > _UZANTI_SINIRI) return {ad, QString()};
    return {ad.left(nokta), ad.mid(nokta)};
}

bool _kirpilir(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('.'); }

// `kok` + `ek` + `uzanti`, the stem cut (whole characters, no blank or dot left at its end) so
// that the name stays within `_AD_SINIRI`.
QString _sigdir(QString kok, const QString& ek, const QString& uzanti) {
    const qsizetype pay = _AD_SINIRI - _bayt(ek) - _bayt(uzanti);
    if (_bayt(kok) > pay) {
        qsizetype bayt = 0, i = 0;
        while (i < kok.size()) {
            const qsizetype n = (kok[i].isHighSurrogate() && i + 1 < kok.size()) ? 2 : 1;
            const qsizetype b = _bayt(kok.mid(i, n));
            if (bayt + b > pay) break;
            bayt += b;
            i += n;
        }
        kok.truncate(i);
        while (!kok.isEmpty() && _kirpilir(kok.back())) kok.chop(1);
        if (kok.isEmpty()) kok = QStringLiteral("dosya");
    }
    return kok + ek + uzanti;
}

QString _guvenli_ad(const QString& ad) {
    static const QString YASAK = QStringLiteral("<>:\"/\\|?*");
    QString s = ad;
    for (QChar& c : s)
        if (c.unicode() < 32 || YASAK.contains(c)) c = QLatin1Char('_');
    qsizetype bas = 0, son = s.size();
    while (bas < son && _kirpilir(s[bas])) ++bas;
    while (son > bas && _kirpilir(s[son - 1])) --son;
    s = s.mid(bas, son - bas);
    if (s.isEmpty()) return QStringLiteral("dosya");
    if (_bayt(s) <= _AD_SINIRI) return s;
    const auto [kok, uzanti] = _kok_uzanti(s);
    return _sigdir(kok, QString(), uzanti);
}

QString _benzersiz(const QString& dizin, const QString& ad) {
    const QDir d(dizin);
    if (!QFileInfo::exists(d.filePath(ad)) && !QFileInfo(d.filePath(ad)).isSymLink()) return d.filePath(ad);
    const auto [kok, uzanti] = _kok_uzanti(ad);
    for (int n = 2;; ++n) {
        const QString aday = d.filePath(_sigdir(kok, QStringLiteral("_%1").arg(n), uzanti));
        if (!QFileInfo::exists(aday) && !QFileInfo(aday).isSymLink()) return aday;
    }
}

bool _istenen(const QString& ad, const QStringList& uzantilar) {
    const QString k = ad.toLower();
    return std::any_of(uzantilar.cbegin(), uzantilar.cend(), [&](const QString& u) { return k.endsWith(u); });
}

// Adds one file of `boyut` bytes to the count; past a limit the archive fails.
void _say(Sayac& sayac, qint64 boyut, const QString& arsiv_adi) {
    if (sayac.adet >= _ADET_SINIRI || sayac.toplam + boyut > _TOPLAM_SINIR) throw ArsivHatasi(_cok_buyuk(arsiv_adi));
    sayac.toplam += boyut;
    ++sayac.adet;
}

// The member's name: UTF-8 when marked so, else DOS Turkish, else the original PC set.
QString _zip_uye_adi(const altyapi::ZipGirdisi& g) {
    if (g.utf8) return QString::fromUtf8(g.ham_ad);
    if (const auto s = altyapi::dos_kodlari::cp857_coz(g.ham_ad)) return *s;
    return altyapi::dos_kodlari::cp437_coz(g.ham_ad);
}

// The directory decides before anything is written: links and devices, other kinds and
// too large members are skipped, an encrypted wanted member refuses the archive, and the
// declared sizes and count of the rest must fit the limits. Each member is then streamed and
// cut off at its declared size, so a member that lies about it never writes more.
Acilan _zip_ac(const QString& arsiv, const QString& hedef, const QStringList& uzantilar, Sayac& sayac) {
    using Tur = altyapi::DosyaHatasi::Tur;
    const QString ad = _ad(arsiv);
    const QString bozuk = QStringLiteral("'%1' açılamadı — ZIP bozuk ya da ZIP değil.").arg(ad);
    auto z = altyapi::ZipOkuyucu::ac(arsiv);
    if (!z) {
        const auto& h = z.hata();
        if (h.tur == Tur::DosyaYok || h.tur == Tur::Acilamadi)
            throw DosyaSorunu{h.ayrinti.isEmpty() ? h.cumle() : h.ayrinti};
        _arsiv_log().warning(QStringLiteral("%1 okunamadı: %2").arg(ad, h.ayrinti));
        throw ArsivHatasi(bozuk);
    }
    Acilan a;
    const auto& girdiler = (*z)->girdiler();
    // Links and special files are told by the Unix mode the directory stores with them.
    const std::optional<std::vector<bool>> duzenli = altyapi::zip_duzenli_girdiler(arsiv);
    if (!duzenli || duzenli->size() != girdiler.size()) throw ArsivHatasi(bozuk);
    std::vector<std::pair<size_t, QString>> alinacak;
    qint64 toplam = 0;
    for (size_t i = 0; i < girdiler.size(); ++i) {
        const altyapi::ZipGirdisi& g = girdiler[i];
        if (g.klasor) continue;
        const QString uye = _guvenli_ad(_uye_adi(_zip_uye_adi(g)));
        if (!(*duzenli)[i] || (!_istenen(uye, uzantilar) && !arsiv_mi(uye))) {
            ++a.atlanan;
            continue;
        }
        if (g.sifreli)
            throw ArsivHatasi(QStringLiteral("'%1' şifreli — şifresiz arşiv seçin ya da önce açıp dosyaları seçin.").arg(ad));
        if (g.boyut > quint64(_DOSYA_SINIRI)) {
            ++a.buyuk;
            continue;
        }
        toplam += qint64(g.boyut);
        alinacak.emplace_back(i, uye);
    }
    _sigar_mi(sayac, int(alinacak.size()), toplam, ad);
    // A member with nothing in it is told by its beginning, before anything is written; one
    // whose beginning cannot be read is left to the extraction, which says why.
    std::erase_if(alinacak, [&](const std::pair<size_t, QString>& u) {
        const quint64 boyut = girdiler[u.first].boyut;
        const auto bas = boyut == 0 ? altyapi::Sonuc<QByteArray>(QByteArray()) : (*z)->bas_oku(u.first, BOS_BAS_BAYT);
        if (!bas) return false;
        const QString c = bos_icerik_cumlesi(qint64(boyut), *bas);
        if (!c.isEmpty()) a.bos.append({u.second, c});
        return !c.isEmpty();
    });
    try {
        for (const auto& [i, uye] : alinacak) {
            const QString yol = _benzersiz(hedef, uye);
            // Streamed to disk; the reader refuses more bytes than the member declares. The work
            // folder is thrown away after the reading, so nothing waits for the disk.
            const altyapi::Durum d = (*z)->disari_yaz(i, yol, altyapi::ZipOkuyucu::Hedef::Gecici);
            if (!d) {
                const auto& h = d.hata();
                if (h.tur == Tur::Yazilamadi || h.tur == Tur::Tutuluyor || h.tur == Tur::Acilamadi)
                    throw DosyaSorunu{h.ayrinti.isEmpty() ? h.cumle() : h.ayrinti};
                _arsiv_log().warning(QStringLiteral("%1 içindeki bir üye okunamadı: %2").arg(ad, h.ayrinti));
                if (h.tur == Tur::Sifreli)
                    throw ArsivHatasi(QStringLiteral("'%1' açılamadı: şifreli ya da bu programın açamadığı bir "
                                                     "sıkıştırmayla yapılmış olabilir.")
                                          .arg(ad));
                throw ArsivHatasi(bozuk);
            }
            _say(sayac, QFileInfo(yol).size(), ad);
            a.yollar << yol;
        }
    } catch (...) {
        _geri_al(a.yollar, sayac);
        throw;
    }
    return a;
}

// A member name a tool must never write: absolute (also a drive or a share), or with a ".."
// step. Backslashes count as separators.
bool _tehlikeli_ad(QString ad) {
    ad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (ad.startsWith(QLatin1Char('/')) || (ad.size() > 1 && ad.at(1) == QLatin1Char(':'))) return true;
    const QStringList p = ad.split(QLatin1Char('/'));
    return p.contains(QStringLiteral(".."));
}

altyapi::SurecSinirlari _sinirlar() {
    altyapi::SurecSinirlari sinir;
    sinir.sure_ms = altyapi::arsiv_araci_suresi_ms();
    sinir.bellek_bayt = 4LL << 30;  // a 7Z dictionary may take a good part of a gigabyte
    sinir.cikti_bayt = 16LL << 20;
    sinir.dosya_bayt = _DOSYA_SINIRI;  // no file larger than a member that is taken
    return sinir;
}

// A member's path with its steps cleaned: backslashes as separators, no empty or "." steps.
QString _yol_adimlari(QString ad) {
    ad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList adimlar;
    for (const QString& p : ad.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (p != u".") adimlar << p;
    return adimlar.join(QLatin1Char('/'));
}

// One member a tool is asked for, and the bytes it must give for it.
struct Secilen {
    QString ad;  // as the listing names it
    qint64 boyut = 0;
};

// What a listing lets the tool give: the wanted regular members with safe names within the
// member limit, in the listing's order. Links, devices, members of an unknown kind, unsafe
// names and too large members are counted as skipped; a wanted encrypted member, a wanted
// name that is also a folder or another member of the archive (the tools would take more
// than that one member under it), or more than the limits allow, refuses the archive before
// anything is written.
QList<Secilen> _secilecekler(const QList<altyapi::ArsivUyesi>& uyeler, const QStringList& uzantilar, const Sayac& sayac,
                             const QString& arsiv_adi, Acilan& a) {
    using Tur = altyapi::ArsivUyesi::Tur;
    QHash<QString, int> adlar;  // every member's cleaned path, and how often it appears
    QSet<QString> klasorler;    // every folder a member lies in, and every folder member
    for (const altyapi::ArsivUyesi& u : uyeler) {
        const QString y = _yol_adimlari(u.ad);
        if (u.tur == Tur::klasor) {
            klasorler.insert(y);
        } else {
            ++adlar[y];
        }
        for (qsizetype i = y.indexOf(QLatin1Char('/')); i >= 0; i = y.indexOf(QLatin1Char('/'), i + 1)) klasorler.insert(y.left(i));
    }
    QList<Secilen> secilen;
    qint64 toplam = 0;
    for (const altyapi::ArsivUyesi& u : uyeler) {
        if (u.tur == Tur::klasor) continue;
        const QString ad = _guvenli_ad(_uye_adi(u.ad));
        if (u.tur != Tur::dosya || _tehlikeli_ad(u.ad) || (!_istenen(ad, uzantilar) && !arsiv_mi(ad))) {
            ++a.atlanan;
            continue;
        }
        if (u.sifreli) throw ArsivHatasi(QStringLiteral("'%1' şifreli; şifresini açıp yeniden ekleyin.").arg(arsiv_adi));
        const QString y = _yol_adimlari(u.ad);
        if (klasorler.contains(y))
            throw ArsivHatasi(QStringLiteral("'%1' alınmadı: içindeki '%2' adı hem bir dosyanın hem bir klasörün adı. "
                                             "Dosyaları ayrı adlarla ya da ZIP olarak yeniden ekleyin.")
                                  .arg(hata_metni::kisa_ad(arsiv_adi), hata_metni::kisa_ad(y)));
        if (adlar.value(y) > 1)
            throw ArsivHatasi(QStringLiteral("'%1' alınmadı: içinde '%2' adıyla birden çok dosya var. Dosyaları ayrı "
                                             "adlarla ya da ZIP olarak yeniden ekleyin.")
                                  .arg(hata_metni::kisa_ad(arsiv_adi), hata_metni::kisa_ad(y)));
        if (u.boyut > _DOSYA_SINIRI) {
            ++a.buyuk;
            continue;
        }
        toplam += u.boyut;
        secilen.append({u.ad, u.boyut});
    }
    _sigar_mi(sayac, int(secilen.size()), toplam, arsiv_adi);
    // A member of no byte is never asked for; one of zero bytes only is passed over as the tool
    // gives it (UyeYazici).
    secilen.removeIf([&](const Secilen& u) {
        if (u.boyut == 0) a.bos.append({_guvenli_ad(_uye_adi(u.ad)), bos_icerik_cumlesi(0, {})});
        return u.boyut == 0;
    });
    return secilen;
}

// Writes what a tool gives on its standard output into the target folder: the chosen members
// one after the other, each cut at the size its listing gave, every byte counted against the
// limits as it is written. A member's beginning is held until it shows whether the member has
// anything in it: one of zero bytes only is never written, it goes to `bos` with its sentence
// and the rest of its bytes are passed over. More than the listing declared stops the tool; a
// file that cannot be written too. Everything written stays in `yazilanlar` (the one being
// written included) until the caller keeps or removes it.
class UyeYazici {
public:
    UyeYazici(const QString& hedef, const QList<Secilen>& uyeler, Sayac& sayac)
        : hedef_(hedef), uyeler_(uyeler), sayac_(sayac) {}

    bool al(const QByteArray& parca) {
        qsizetype i = 0;
        for (;;) {
            if (!siradakini_ac()) return false;
            if (i == parca.size()) return true;
            if (sira_ >= uyeler_.size()) {
                fazla_ = true;  // the tool gives more than it was asked for
                return false;
            }
            const qint64 boyut = uyeler_[sira_].boyut;
            qint64 n = std::min<qint64>(boyut - yazilan_, parca.size() - i);
            if (!dosya_.isOpen() && !atlaniyor_) {
                n = std::min<qint64>(n, bas_boyu() - bas_.size());
                bas_.append(parca.constData() + i, qsizetype(n));
                if (bas_.size() == bas_boyu() && !basi_tart()) return false;
            } else if (!atlaniyor_ && !yaz(parca.constData() + i, n)) {
                return false;
            }
            yazilan_ += n;
            i += qsizetype(n);
            if (yazilan_ == boyut && !kapat()) return false;
        }
    }
    // After the tool ended: whether every chosen member came whole.
    bool tamamlandi() { return siradakini_ac() && sira_ == uyeler_.size() && !fazla_; }
    bool fazla() const { return fazla_; }
    const QString& sorun() const { return sorun_; }
    // Closes what is open and removes every file written, giving its share of the limits back.
    void geri_al() {
        if (dosya_.isOpen()) dosya_.close();
        _geri_al(yazilanlar, sayac_);
        yazilanlar.clear();
    }
    QStringList yazilanlar;
    QList<QPair<QString, QString>> bos;  // members with nothing in them: name, sentence

private:
    qint64 bas_boyu() const { return std::min<qint64>(BOS_BAS_BAYT, uyeler_[sira_].boyut); }
    // Starts the member whose bytes come next; a member of no byte is judged at once.
    bool siradakini_ac() {
        while (sorun_.isEmpty() && !basladi_ && sira_ < uyeler_.size()) {
            basladi_ = true;
            yazilan_ = 0;
            bas_.clear();
            if (uyeler_[sira_].boyut == 0 && (!basi_tart() || !kapat())) return false;
        }
        return sorun_.isEmpty();
    }
    // The member's beginning is all there: passed over when it holds nothing, else its file is
    // made and the beginning written.
    bool basi_tart() {
        const Secilen& u = uyeler_[sira_];
        if (const QString c = bos_icerik_cumlesi(u.boyut, bas_); !c.isEmpty()) {
            bos.append({_guvenli_ad(_uye_adi(u.ad)), c});
            atlaniyor_ = true;
            bas_.clear();
            return true;
        }
        if (sayac_.adet >= _ADET_SINIRI) {
            fazla_ = true;
            return false;
        }
        const QString yol = _benzersiz(hedef_, _guvenli_ad(_uye_adi(u.ad)));
        dosya_.setFileName(yol);
        if (!dosya_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            sorun_ = dosya_.errorString();
            return false;
        }
        yazilanlar << yol;
        ++sayac_.adet;
        const QByteArray b = std::exchange(bas_, QByteArray());
        return yaz(b.constData(), b.size());
    }
    bool yaz(const char* veri, qint64 n) {
        if (sayac_.toplam + n > _TOPLAM_SINIR) {
            fazla_ = true;
            return false;
        }
        if (dosya_.write(veri, n) != n) {
            sorun_ = dosya_.errorString();
            return false;
        }
        sayac_.toplam += n;
        return true;
    }
    bool kapat() {
        if (dosya_.isOpen()) {
            if (!dosya_.flush()) {
                sorun_ = dosya_.errorString();
                return false;
            }
            dosya_.close();
        }
        ++sira_;
        basladi_ = false;
        atlaniyor_ = false;
        return true;
    }

    QString hedef_;
    QList<Secilen> uyeler_;
    Sayac& sayac_;
    QFile dosya_;
    qsizetype sira_ = 0;
    qint64 yazilan_ = 0;  // bytes of the current member taken from the tool
    QByteArray bas_;      // its beginning, while it is judged
    bool basladi_ = false;
    bool atlaniyor_ = false;
    bool fazla_ = false;
    QString sorun_;
};

QString _surec_hatasi(const altyapi::SurecSonucu& s) {
    QString h = QString::fromUtf8(s.hata_cikti.trimmed().isEmpty() ? s.cikti : s.hata_cikti);
    return h.trimmed().isEmpty() ? s.ayrinti : h.trimmed();
}

// Why the tools could not open an archive, as the user is told it; the tools' own words go
// to the log only.
enum class AracSorunu { bozuk, desteklenmiyor, sure };

AracSorunu _sorun_turu(const QString& metin) {
    const QString k = metin.toLower();
    if (k.contains(QStringLiteral("unsupported")) || k.contains(QStringLiteral("not supported")) ||
        k.contains(QStringLiteral("unknown method")))
        return AracSorunu::desteklenmiyor;
    return AracSorunu::bozuk;
}

bool _sifre_soyluyor(const QString& metin) {
    const QString k = metin.toLower();
    return k.contains(QStringLiteral("encrypt")) || k.contains(QStringLiteral("password"));
}

// RAR and 7Z through the tools of this computer, each first listing the archive: only the
// chosen members are asked for, named in a list file the tool reads literally, and the tool
// writes their content to this process, which writes the files itself. A tool that fails is
// no answer, whatever it gave: the files are thrown away and the next tool tried.
Acilan _arac_ile_ac(const QString& arsiv, const QString& hedef, const QStringList& uzantilar, Sayac& sayac) {
    const QString ad = _ad(arsiv);
    const QString yerel = QDir::toNativeSeparators(QFileInfo(arsiv).absoluteFilePath());
    auto secim_yolu = [&](qsizetype n) { return QDir(hedef).filePath(QStringLiteral("_secim_%1").arg(n)); };
    const auto araclar = [&](qsizetype n) { return altyapi::arsiv_araclari(yerel, QDir::toNativeSeparators(secim_yolu(n))); };
    const qsizetype sayi = araclar(0).size();
    if (sayi == 0)
        throw ArsivHatasi(QStringLiteral("'%1' açmak için bu bilgisayarda araç bulunamadı (WinRAR ya da 7-Zip kurun veya "
                                         "arşivi ZIP yapın).")
                              .arg(ad));
    using B = altyapi::SurecSonucu::Bitis;
    bool sifreli = false;
    std::optional<AracSorunu> sorun;
    const auto basarisiz = [&](const altyapi::ArsivAraci& arac, const QString& metin, std::optional<AracSorunu> tur = {}) {
        _arsiv_log().warning(QStringLiteral("%1 açılamadı (%2): %3")
                           .arg(ad, QFileInfo(arac.program).fileName(), metin.left(500)));
        if (_sifre_soyluyor(metin)) sifreli = true;
        const AracSorunu t = tur ? *tur : _sorun_turu(metin);
        // The most telling reason of all tools' wins: unsupported over a time-out over damage.
        if (!sorun || (t == AracSorunu::desteklenmiyor) || (t == AracSorunu::sure && *sorun == AracSorunu::bozuk))
            sorun = t;
    };
    for (qsizetype n = 0; n < sayi; ++n) {
        const auto liste = araclar(n);
        if (n >= liste.size()) break;
        const altyapi::ArsivAraci& arac = liste[n];
        const altyapi::SurecSonucu l = altyapi::sinirli_calistir(arac.program, arac.liste_argumanlari, _sinirlar());
        const auto uyeler = l.tamam() ? altyapi::liste_coz(arac.bicim, l.cikti) : std::nullopt;
        if (!uyeler) {
            if (l.tamam()) basarisiz(arac, QStringLiteral("listesi çözülemedi"), AracSorunu::bozuk);
            else basarisiz(arac, _surec_hatasi(l), l.bitis == B::SureAsildi ? std::optional(AracSorunu::sure) : std::nullopt);
            continue;
        }
        Acilan a;
        const QList<Secilen> secilen = _secilecekler(*uyeler, uzantilar, sayac, ad, a);
        if (secilen.isEmpty()) return a;

        QStringList adlar;
        for (const Secilen& u : secilen) adlar << u.ad;
        const QString secim = secim_yolu(n);
        QFile sf(secim);
        if (!sf.open(QIODevice::WriteOnly) || sf.write(altyapi::secim_icerigi(arac.bicim, adlar)) < 0 || !sf.flush())
            throw DosyaSorunu{sf.errorString()};
        sf.close();
        UyeYazici yazici(hedef, secilen, sayac);
        const altyapi::SurecSonucu s = altyapi::sinirli_calistir(arac.program, arac.argumanlar, _sinirlar(),
                                                                 [&](const QByteArray& parca) { return yazici.al(parca); });
        QFile::remove(secim);
        if (!yazici.sorun().isEmpty()) {
            yazici.geri_al();
            throw DosyaSorunu{yazici.sorun()};
        }
        if (!s.tamam() || !yazici.tamamlandi()) {
            yazici.geri_al();
            if (yazici.fazla())
                basarisiz(arac, QStringLiteral("listesinde bildirdiğinden fazlasını verdi"), AracSorunu::bozuk);
            else if (s.tamam())
                basarisiz(arac, QStringLiteral("listesinde bildirdiğinden azını verdi"), AracSorunu::bozuk);
            else
                basarisiz(arac, _surec_hatasi(s), s.bitis == B::SureAsildi ? std::optional(AracSorunu::sure) : std::nullopt);
            continue;
        }
        a.yollar = yazici.yazilanlar;
        a.bos << yazici.bos;
        return a;
    }
    if (sifreli) throw ArsivHatasi(QStringLiteral("'%1' şifreli; şifresini açıp yeniden ekleyin.").arg(ad));
    if (sorun == AracSorunu::desteklenmiyor)
        throw ArsivHatasi(QStringLiteral("'%1' açılamadı — bu arşivin biçimi ya da sıkıştırması desteklenmiyor; dosyaları "
                                         "ZIP olarak yeniden ekleyin.")
                              .arg(ad));
    if (sorun == AracSorunu::sure)
        throw ArsivHatasi(QStringLiteral("'%1' açılamadı — açılması süre sınırını aştı.").arg(ad));
    throw ArsivHatasi(QStringLiteral("'%1' açılamadı — arşiv bozuk ya da RAR/7Z değil.").arg(ad));
}

Acilan _ac(const QString& arsiv, const QString& hedef, const QStringList& uzantilar, Sayac& sayac) {
    if (!QFileInfo(arsiv).isFile()) throw DosyaSorunu{QStringLiteral("dosya bulunamadı")};
    if (arsiv.toLower().endsWith(QLatin1String(".zip"))) return _zip_ac(arsiv, hedef, uzantilar, sayac);
    return _arac_ile_ac(arsiv, hedef, uzantilar, sayac);
}

// Opens one chosen archive with its inner archives (one level). Notes of inner archives go
// to `notlar`; a failure of the archive itself raises, after removing every file written for
// it. An inner archive is removed once opened and gives its share of the limits back.
Acilan _arsiv_ac(const QString& arsiv, const QString& hedef, const QStringList& uzantilar, Sayac& sayac,
                 QList<Not>& notlar) {
    Acilan dis = _ac(arsiv, hedef, uzantilar, sayac);
    Acilan sonuc;
    sonuc.atlanan = dis.atlanan;
    sonuc.buyuk = dis.buyuk;
    sonuc.bos = dis.bos;
    QStringList bekleyen;  // written and not yet handed on: removed when the archive fails
    for (const QString& yol : dis.yollar)
        if (arsiv_mi(yol)) bekleyen << yol;
    try {
        for (const QString& yol : dis.yollar) {
            if (!arsiv_mi(yol)) {
                sonuc.yollar << yol;
                continue;
            }
            try {
                const Acilan ic = _ac(yol, hedef, uzantilar, sayac);
                sonuc.atlanan += ic.atlanan;
                sonuc.buyuk += ic.buyuk;
                sonuc.bos << ic.bos;
                for (const QString& y : ic.yollar) {
                    if (arsiv_mi(y)) {
                        ++sonuc.atlanan;  // one level only
                        _geri_al({y}, sayac);
                    } else {
                        sonuc.yollar << y;
                    }
                }
            } catch (const ArsivHatasi& h) {
                notlar.append({_ad(yol), h.cumle()});
            }
            _geri_al({yol}, sayac);  // never handed back
            bekleyen.removeOne(yol);
        }
    } catch (...) {
        _geri_al(sonuc.yollar + bekleyen, sayac);
        throw;
    }
    return sonuc;
}

// The note on what an archive gave when some members were left out.
QString _atlama_notu(const Acilan& a) {
    const QString alinan = QString::number(a.yollar.size());
    if (a.buyuk == 0)
        return QStringLiteral("%1 dosya alındı, %2 dosya türü uygun olmadığı için atlandı.").arg(alinan).arg(a.atlanan);
    const QString buyuk = QStringLiteral("%1 dosya 60 MB'tan büyük olduğu için").arg(a.buyuk);
    if (a.atlanan == 0) return QStringLiteral("%1 dosya alındı, %2 atlandı.").arg(alinan, buyuk);
    return QStringLiteral("%1 dosya alındı; %2 dosya türü uygun olmadığı için, %3 atlandı.").arg(alinan).arg(a.atlanan).arg(buyuk);
}

// The notes on members not taken for having nothing in them: one per sentence (the empty files
// first, whichever reader met them first), naming its members (the first five, then how many
// more).
QList<Not> _bos_notlari(const QString& arsiv_adi, const QList<QPair<QString, QString>>& bos) {
    QStringList cumleler;
    QHash<QString, QStringList> uyeler;
    for (const auto& [uye, cumle] : bos) {
        if (!uyeler.contains(cumle)) cumleler << cumle;
        uyeler[cumle] << uye;
    }
    const QString sifir_bayt = bos_icerik_cumlesi(0, {});
    std::stable_partition(cumleler.begin(), cumleler.end(), [&](const QString& c) { return c == sifir_bayt; });
    constexpr int ILK = 5;
    QList<Not> l;
    for (const QString& cumle : cumleler) {
        const QStringList& adlar = uyeler[cumle];
        QStringList adli;
        for (const QString& a : adlar.mid(0, ILK)) adli << u'\'' + hata_metni::kisa_ad(a) + u'\'';
        QString kimler = adli.join(QStringLiteral(", "));
        if (adlar.size() > ILK) kimler += QStringLiteral(" ve %1 dosya daha").arg(adlar.size() - ILK);
        l.append({arsiv_adi, QStringLiteral("%1 alınmadı: %2").arg(kimler, cumle)});
    }
    return l;
}

// A folder of the user's own: made owner-only when missing; refused when it is a link, no
// folder, or (where the system tells owners) owned by someone else.
void _kendi_klasoru(const QString& yol, const QFileInfo& ornek) {
    const auto yalniz_sahip = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QFileInfo(yol).exists() && !QFileInfo(yol).isSymLink()) {
        QDir().mkdir(yol);
        QFile::setPermissions(yol, yalniz_sahip);
    }
    const QFileInfo fi(yol);
    if (fi.isSymLink() || !fi.isDir() || fi.ownerId() != ornek.ownerId())
        throw std::runtime_error(
            QStringLiteral("%1 kullanılamıyor (bağlantı ya da başkasının klasörü)").arg(QDir::toNativeSeparators(yol)).toStdString());
    QFile::setPermissions(yol, yalniz_sahip);
}

// The root of the work folders: one per user under the system's temporary folder, private to
// that user; work folders a crash left behind for more than a day are removed.
QString _kok() {
    // A file made now shows which owner this process gives its files.
    QTemporaryFile ornek(QDir(QDir::tempPath()).filePath(QStringLiteral("kalemto_XXXXXX")));
    if (!ornek.open()) throw std::runtime_error(QStringLiteral("geçici klasöre yazılamıyor").toStdString());
    const QFileInfo sahip(ornek.fileName());
    QString kullanici = _guvenli_ad(altyapi::sistem_kullanici_adi());
    kullanici.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString ust = QDir(QDir::tempPath()).filePath(QStringLiteral("Kalemto-") + kullanici);
    _kendi_klasoru(ust, sahip);
    const QString kok = QDir(ust).filePath(QStringLiteral("ArsivAcma"));
    _kendi_klasoru(kok, sahip);
    const QDateTime sinir = QDateTime::currentDateTimeUtc().addSecs(-_ESKI_SANIYE);
    const QFileInfoList alt = QDir(kok).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : alt) {
        if (fi.isSymLink()) continue;
        if (fi.lastModified().toUTC() < sinir) QDir(fi.absoluteFilePath()).removeRecursively();
    }
    return kok;
}

// A new private folder named `on_ek` and a unique part inside `ust`.
QString _yeni_klasor(const QString& ust, const QString& on_ek) {
    QTemporaryDir d(QDir(ust).filePath(on_ek + QStringLiteral("XXXXXX")));
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("%1 içinde geçici klasör oluşturulamadı: %2")
                                     .arg(QDir::toNativeSeparators(ust), d.errorString())
                                     .toStdString());
    d.setAutoRemove(false);
    return d.path();
}

} // namespace

bool arsiv_mi(const QString& yol) {
    if (yol.isEmpty()) return false;
    const QString k = yol.toLower();
    return std::any_of(ARSIV_UZANTILARI.cbegin(), ARSIV_UZANTILARI.cend(),
                       [&](const QString& u) { return k.endsWith(u); });
}

Genisletme genislet(const QStringList& yollar, const QStringList& uzantilar) {
    QStringList istenen;
    for (const QString& u : uzantilar) istenen << u.toLower();
    QStringList listede;
    for (const QString& u : uzantilar) listede << u.mid(u.startsWith(QLatin1Char('.')) ? 1 : 0).toUpper();
    Genisletme g;
    Sayac sayac;
    for (const QString& yol : yollar) {
        if (!arsiv_mi(yol)) {
            g.yollar << yol;
            continue;
        }
        if (g.dizin.isEmpty()) g.dizin = _yeni_klasor(_kok(), QStringLiteral("arsiv_"));
        const QString hedef = _yeni_klasor(g.dizin, QStringLiteral("a"));
        const QString ad = _ad(yol);
        const auto reddet = [&](const QString& cumle) {
            g.notlar.append({ad, cumle});
            QDir(hedef).removeRecursively();
        };
        Acilan a;
        try {
            a = _arsiv_ac(yol, hedef, istenen, sayac, g.notlar);
        } catch (const ArsivHatasi& h) {
            reddet(h.cumle());
            continue;
        } catch (const DosyaSorunu& s) {
            reddet(QStringLiteral("Arşiv açılamadı: %1").arg(s.neden));
            continue;
        }
        if (a.yollar.isEmpty() && !a.bos.isEmpty()) {
            g.notlar << _bos_notlari(ad, a.bos);
            QDir(hedef).removeRecursively();
            continue;
        }
        if (a.yollar.isEmpty()) {
            QString cumle = QStringLiteral("Arşivde uygun dosya yok (%1).").arg(listede.join(QLatin1Char(' ')));
            if (a.buyuk > 0) cumle += QStringLiteral(" %1 dosya 60 MB'tan büyük olduğu için atlandı.").arg(a.buyuk);
            reddet(cumle);
            continue;
        }
        if (a.atlanan > 0 || a.buyuk > 0) g.notlar.append({ad, _atlama_notu(a)});
        g.notlar << _bos_notlari(ad, a.bos);
        std::sort(a.yollar.begin(), a.yollar.end());
        g.yollar << a.yollar;
    }
    return g;
}

QString bos_icerik_cumlesi(qint64 boyut, const QByteArray& bas) {
    if (boyut == 0) return QStringLiteral("Dosya boş (0 bayt) — okunacak bir şey yok; belgenin asıl dosyasını yeniden ekleyin.");
    // Every image kind and a PDF begin with their mark within the first bytes; a file whose
    // beginning is zero bytes only is a cut copy, never a document.
    if (std::all_of(bas.cbegin(), bas.cend(), [](char c) { return c == '\0'; }))
        return QStringLiteral("Dosyanın içi boş (yalnız sıfır baytlar) — yarım kalmış bir kopya olabilir; belgenin asıl dosyasını "
                              "yeniden ekleyin.");
    return {};
}

void temizle(const QString& dizin) {
    if (dizin.isEmpty()) return;
    QDir(dizin).removeRecursively();
}

} // namespace cekirdek::arsiv_acici
