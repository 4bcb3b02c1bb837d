// Input uploads (see firma_yukleme.h).
#include "Cekirdek/firma/firma_yukleme.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim_ekstre.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/hazirlik.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "Banka_Aktarim/muavin.h"
#include "Cekirdek/firma/banka_karti.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace cekirdek::firma {

namespace {

constexpr qint64 BLOK = 65536;
// The ending under which a new input waits beside its place until it takes it; it ends in no
// input extension, so no finder takes it.
const QString GECICI_EK = QStringLiteral(".yukleniyor");

const QString EKSTRE_YOK = QStringLiteral("Bu hesabın yüklü ekstresi yok.");
// "%1": the chosen file's name.
const QString AD_COK_UZUN = QStringLiteral("Dosyanın adı çok uzun, firma klasörüne konamadı: %1\n\n"
                                           "Dosyanın adını kısaltıp yeniden deneyin.");
// "%1": the chosen file's name, "%2": the system's reason.
const QString KOPYALANAMADI = QStringLiteral("Dosya firma klasörüne kopyalanamadı: %1 (%2)");

// "%1": the chosen file's name, "%2": the reader's own sentence.
const QString PLAN_OKUNAMADI = QStringLiteral("Hesap planı okunamadı: %1\n\n%2");
const QString EKSTRE_OKUNAMADI = QStringLiteral("Ekstre okunamadı: %1\n\n%2");
const QString MUAVIN_OKUNAMADI = QStringLiteral("Muavin okunamadı: %1\n\n%2");

// The reader's sentence of the failure being handled, without the engines' "HATA: " mark.
QString okuma_cumlesi(const QString& kaynak) {
    QString c;
    try {
        throw;
    } catch (const altyapi::MotorDurdu& e) {
        c = e.cumle();
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        c = e.cumle();
    } catch (const altyapi::PdfHatasi& e) {
        c = e.cumle();
    } catch (const std::exception& e) {
        c = hata_metni::kullanici_cumlesi(e, kaynak);
    } catch (...) {
        c = hata_metni::kullanici_cumlesi(std::current_exception(), kaynak);
    }
    c = c.trimmed();
    if (c.startsWith(QLatin1String("HATA: "))) c.remove(0, 6);
    return c;
}

// A statement read as the engine will read it: what the reader refuses, a statement with no
// movement read, and one whose second count finds a row the reader did not read are refused with
// the reader's sentence. The reader's notes (sheet read, signs read, rows left out, order), one a
// line without their "BİLGİ:" mark.
// `hesap` is the account it is read for (the sheet of that account in a workbook of several).
QString okunur_sart(const QString& kaynak, const std::optional<banka_aktarim::EkstreHesabi>& hesap = {},
                    banka_aktarim::HareketListesi* okunan = nullptr) {
    QStringList notlar;
    banka_aktarim::HareketListesi hareketler;
    // Whatever the run would refuse is refused here, a PDF whose layout is not known yet too:
    // the old statement and its outputs go only for a statement the run reads.
    hareketler = banka_aktarim::_ekstre_oku_ham(kaynak, altyapi::Cikti([&notlar](const QString& n) {
        if (const QString t = banka_aktarim::okuyucu_notu(n); !t.isEmpty()) notlar << t;
    }), hesap);
    if (hareketler.isEmpty())
        throw altyapi::MotorDurdu(banka_aktarim::HAREKETSIZ_EKSTRE.arg(QFileInfo(kaynak).fileName()));
    if (const QString c = banka_aktarim::denetim::okunmayan_satir_cumlesi(kaynak, hareketler, hesap); !c.isEmpty())
        throw altyapi::MotorDurdu(c);
    if (okunan) *okunan = std::move(hareketler);
    return notlar.join(u'\n');
}

// The account a statement is read for: `hesap` among the company's accounts (the main
// account for none); one not stored yet is read as one more of them, with its IBAN.
banka_aktarim::EkstreHesabi okunacak_hesap(const QString& dizin, const std::optional<BankaHesabi>& hesap) {
    banka_aktarim::EkstreHesabi h;
    h.hesaplar = _sessiz(banka_aktarim::banka_hesaplari, dizin);
    h.kod = hesap && !hesap->kod.trimmed().isEmpty() ? hesap->kod.trimmed() : banka_aktarim::ana_hesap_kodu(dizin);
    const bool kayitli = std::any_of(h.hesaplar.cbegin(), h.hesaplar.cend(),
                                     [&](const fis_ortak::BankaHesabi& b) { return b.kod == h.kod; });
    if (hesap && !kayitli && !h.kod.isEmpty()) {
        fis_ortak::BankaHesabi yeni;
        yeni.kod = h.kod;
        yeni.banka = hesap->banka;
        yeni.iban = banka_aktarim::iban_ayikla(hesap->banka);
        h.hesaplar << yeni;
    }
    return h;
}

std::mutex& kanca_kilidi() {
    static std::mutex m;
    return m;
}
std::function<void(const QString&)>& kanca_yeri() {
    static std::function<void(const QString&)> k;
    return k;
}
// Tells the test hook that a step of a replacement is done.
void adim(const QString& ad) {
    std::function<void(const QString&)> k;
    {
        const std::lock_guard<std::mutex> l(kanca_kilidi());
        k = kanca_yeri();
    }
    if (k) k(ad);
}

void kaynak_var_mi(const QString& kaynak) {
    if (kaynak.isEmpty() || !QFileInfo(kaynak).isFile())
        throw DegerHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(kaynak));
}

bool uzantili(const QString& ad, const QStringList& uzantilar) {
    const QString k = ad.toLower();
    for (const QString& u : uzantilar)
        if (k.endsWith(u)) return true;
    return false;
}

QString firma_klasoru(const QString& ad) {
    const QString dizin = firma_dizini(ad);
    if (!QFileInfo(dizin).isDir()) throw DegerHatasi(QStringLiteral("Firma klasörü yok: %1").arg(dizin));
    return dizin;
}

bool ayni_yol(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// An extra account's code names its folder: a code that cannot is refused with the account
// code's own sentence before any folder is looked at or made.
void hesap_kodu_sart(const QString& kod) {
    const QString k = kod.trimmed();
    if (!k.isEmpty() && !_hesap_kodu_ad_olur_mu(k)) throw DegerHatasi(gecersiz_hesap_kodu_cumlesi(k));
}

void klasor_kur(const QString& klasor) {
    if (!altyapi::klasor_olustur(klasor).isEmpty())
        throw std::runtime_error(QStringLiteral("Klasör oluşturulamadı: %1").arg(klasor).toStdString());
}

// The temporary name of a target: its name and GECICI_EK, the name shortened at its end where
// the two together would be too long for the folder.
QString gecici_adi(const QString& hedef) {
    const QFileInfo fi(hedef);
    QString ad = fi.fileName();
    while (ad.size() > 1 && altyapi::ad_cok_uzun_mu(ad + GECICI_EK))
        ad.chop(ad.back().isLowSurrogate() && ad.size() > 2 ? 2 : 1);
    return QDir(fi.absolutePath()).filePath(ad + GECICI_EK);
}

// Copies the chosen file next to its target under the temporary name; the copy's path. A
// target name too long for its folder is refused before anything is written.
QString gecici_kopya(const QString& kaynak, const QString& hedef) {
    const QString ad = QFileInfo(kaynak).fileName();
    if (altyapi::ad_cok_uzun_mu(QFileInfo(hedef).fileName())) throw DegerHatasi(AD_COK_UZUN.arg(ad));
    const QString gecici = gecici_adi(hedef);
    if (altyapi::girdi_turu(gecici)) QFile::remove(gecici);  // a killed upload's copy
    if (const QString neden = altyapi::dosya_kopyala(kaynak, gecici); !neden.isEmpty()) {
        QFile::remove(gecici);
        throw std::runtime_error(KOPYALANAMADI.arg(ad, neden).toStdString());
    }
    return gecici;
}

// Removes what an upload into `klasor` killed on the way left: the waiting copies of any name
// there (every upload and removal holds the company's run lock, so none is being written now),
// and the safety zips' leftovers.
void yarim_kalanlari_sil(const QString& dizin, const QString& klasor) {
    temizlik::yarim_yedekleri_sil();
    for (const altyapi::YuruyusGirdisi& g : temizlik::guvenli_liste(dizin, klasor))
        if (g.tur != altyapi::GirdiTuru::Klasor && g.yol.endsWith(GECICI_EK) && !QFile::remove(g.yol))
            gunluk::gunlukcu(QStringLiteral("cekirdek.firma")).warning(
                QStringLiteral("Yarım kalan yükleme kopyası silinemedi: %1").arg(gunluk::yol_maskele(g.yol)));
}

// Puts the waiting copy into place and gives it the upload moment as its time.
void yerine_al(const QString& gecici, const QString& hedef) {
    const QString hata = altyapi::yerine_koy(gecici, hedef);
    if (!hata.isEmpty()) {
        QFile::remove(gecici);
        throw std::runtime_error(QStringLiteral("%1: %2").arg(hata, QDir::toNativeSeparators(hedef)).toStdString());
    }
    QFile f(hedef);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

// The older inputs of the company's folder `klasor` (_kok_ekstre_dosyalari); refused when the
// folder can only be reached through a link, or is one.
QStringList aday_dosyalar(const QString& dizin, const QString& klasor,
                          const QStringList& uzantilar = EKSTRE_UZANTILARI()) {
    temizlik::icerde_sart(dizin, klasor, true);
    return _kok_ekstre_dosyalari(klasor, uzantilar);
}

// The older inputs a replacement or a removal takes away, sorted before anything changes.
struct Eskiler {
    QStringList ayni;          // byte-identical to the chosen file: they go without a safety copy
    QStringList yedeklenecek;  // the others, and the archive folder: zipped before anything goes
    QString eski;              // the archive folder when present
    QString yedek;             // the safety zip, once written
    // Whether an input goes that is no identical copy and no archive folder.
    bool farkli_var() const { return yedeklenecek.size() > (eski.isEmpty() ? 0 : 1); }
};

struct Temizlenen {
    QStringList silinen;  // names without folder, the archive folder left out
    int ayni = 0;
    QString yedek;
};

// Sorts the candidates against the chosen file (none for a removal): the chosen file itself is
// none, an identical one goes without a safety copy, the others (and `eski`, when present)
// behind the zip.
Eskiler eskileri_ayir(const QStringList& adaylar, const QString& secilen, const QString& eski) {
    Eskiler e;
    for (const QString& a : adaylar) {
        if (!secilen.isEmpty() && ayni_yol(a, secilen)) continue;
        if (!secilen.isEmpty() && _ayni_dosya(a, secilen)) e.ayni << a;
        else e.yedeklenecek << a;
    }
    const auto tur = altyapi::girdi_turu(eski);
    if (tur == altyapi::GirdiTuru::Klasor || tur == altyapi::GirdiTuru::Baglanti) {
        e.eski = QFileInfo(eski).absoluteFilePath();
        e.yedeklenecek << e.eski;
    }
    return e;
}

// Algorithm shared by statements and sub-ledgers: the folder's older input files.
Eskiler klasor_eskilerini_ayir(const QString& dizin, const QString& klasor, const QString& secilen) {
    return eskileri_ayir(aday_dosyalar(dizin, klasor), secilen, QDir(klasor).filePath(ESKI_EKSTRE_DIZINI));
}

// Writes the safety zip of what is to be zipped, paths relative to `kok`. Without it nothing
// goes: the waiting copy `gecici` is removed and the replacement refused (YEDEK_ALINAMADI).
void yedekle(Eskiler& e, const QString& kok, const QString& etiket, const QString& gecici) {
    if (e.yedeklenecek.isEmpty()) return;
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Bos;
    e.yedek = temizlik::guvenlik_yedegi(e.yedeklenecek, kok, etiket, &durum);
    if (durum != temizlik::YedekDurumu::Alinamadi) return;
    if (!gecici.isEmpty()) QFile::remove(gecici);
    throw DegerHatasi(YEDEK_ALINAMADI);
}

// Deletes the sorted inputs, but `yerinde`: the target itself, which the new file has just
// replaced in one step (an older file of its name is gone with that and counts as deleted).
Temizlenen eskileri_sil(const Eskiler& e, const QString& yerinde) {
    Temizlenen t;
    t.yedek = e.yedek;
    const auto yerinde_mi = [&](const QString& y) { return !yerinde.isEmpty() && ayni_yol(y, yerinde); };
    for (const QString& a : e.ayni) {
        if (yerinde_mi(a) || !temizlik::sil({a}).isEmpty()) {
            t.silinen << QFileInfo(a).fileName();
            ++t.ayni;
        }
        adim(QStringLiteral("silme"));
    }
    for (const QString& y : e.yedeklenecek) {
        if (yerinde_mi(y) || !temizlik::sil({y}).isEmpty()) {
            if (e.eski.isEmpty() || !ayni_yol(y, e.eski)) t.silinen << QFileInfo(y).fileName();
        }
        adim(QStringLiteral("silme"));
    }
    return t;
}

} // namespace

const QStringList& EKSTRE_UZANTILARI() {
    static const QStringList u{QStringLiteral(".pdf"), QStringLiteral(".xls"), QStringLiteral(".xlsx")};
    return u;
}

bool _ayni_dosya(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (!fa.isFile() || !fb.isFile() || fa.size() != fb.size()) return false;
    QFile da(a), db(b);
    if (!da.open(QIODevice::ReadOnly) || !db.open(QIODevice::ReadOnly)) return false;
    while (true) {
        const QByteArray x = da.read(BLOK), y = db.read(BLOK);
        if (x != y) return false;
        if (x.isEmpty()) return !da.error() && !db.error() && da.atEnd() && db.atEnd();
    }
}

QStringList _kok_ekstre_dosyalari(const QString& klasor, const QStringList& uzantilar) {
    QStringList sonuc;
    for (const altyapi::YuruyusGirdisi& g : altyapi::bagsiz_yuru(klasor, klasor).girdiler)
        if (g.tur != altyapi::GirdiTuru::Klasor && uzantili(QFileInfo(g.yol).fileName(), uzantilar)) sonuc << g.yol;
    return sonuc;
}

QString _plan_hedef_adi(const QString& kaynak_adi) {
    const QString kok = QFileInfo(kaynak_adi).completeBaseName();
    if (fis_ortak::N(kok).startsWith(QLatin1String("HESAP_PLANI"))) return kaynak_adi;
    return QStringLiteral("hesap_plani_") + kaynak_adi;
}

std::pair<QString, bool> _hesap_kimligi(const std::optional<BankaHesabi>& hesap) {
    if (!hesap) return {QString(), true};
    return {hesap->kod, hesap->ana};
}

QString _ekstre_dizini(const QString& dizin, const std::optional<BankaHesabi>& hesap) {
    const auto [kod, ana] = _hesap_kimligi(hesap);
    return banka_aktarim::ekstre_dizini(dizin, ana || kod.trimmed().isEmpty() ? QString() : kod.trimmed());
}

QString girdi_okunur_sart(GirdiTuru tur, const QString& kaynak) {
    const QString ad = QFileInfo(kaynak).fileName();
    try {
        switch (tur) {
        case GirdiTuru::HesapPlani:
            return fis_ortak::_hesap_plani_oku_ham(kaynak).sayfa_bilgisi();
        case GirdiTuru::Muavin:
            return banka_aktarim::muavin_oku(kaynak).sayfa_bilgisi;
        case GirdiTuru::Ekstre:
            return okunur_sart(kaynak);
        }
    } catch (...) {
        const QString neden = okuma_cumlesi(kaynak);
        const QString& kalip = tur == GirdiTuru::HesapPlani ? PLAN_OKUNAMADI
                               : tur == GirdiTuru::Ekstre   ? EKSTRE_OKUNAMADI
                                                            : MUAVIN_OKUNAMADI;
        throw DegerHatasi(kalip.arg(ad, neden));
    }
    return {};
}

// The refusal of a statement read for `hesap` whose movements stand on another card; empty text when none do.
QString baska_kartta_cumlesi(const QString& dizin, const banka_aktarim::EkstreHesabi& hesap, const QString& kaynak,
                             const banka_aktarim::HareketListesi& hareketler);

QString ekstre_okunur_sart(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap) {
    const banka_aktarim::EkstreHesabi okunan = okunacak_hesap(firma_klasoru(ad), hesap);
    banka_aktarim::HareketListesi hareketler;
    QString notlar;
    try {
        notlar = okunur_sart(kaynak, okunan, &hareketler);
    } catch (...) {
        const QString neden = okuma_cumlesi(kaynak);
        // Another account's statement never takes this card's place: the run's check, said for
        // the card.
        const auto [kod, ana] = _hesap_kimligi(hesap);
        const bool eski_var = !_sessiz(banka_aktarim::ekstre_bul, firma_klasoru(ad), ana ? QString() : kod.trimmed()).isEmpty();
        const QString c = banka_karti::kart_uyusmazligi(okunan, kaynak, eski_var);
        if (!c.isEmpty() && neden.startsWith(c.section(u'\n', 0, 0))) throw DegerHatasi(c);
        // A currency the reader met beside an amount of a row, past what the titles show: refused alike.
        if (neden.startsWith(banka_aktarim::DOVIZ_UYUSMAZLIGI_ONEKI))
            throw DegerHatasi(banka_karti::kart_reddi(neden.section(QStringLiteral(" Fiş yazılmadı: "), 0, 0), eski_var));
        throw DegerHatasi(EKSTRE_OKUNAMADI.arg(QFileInfo(kaynak).fileName(), neden));
    }
    if (const QString c = baska_kartta_cumlesi(firma_klasoru(ad), okunan, kaynak, hareketler); !c.isEmpty())
        throw DegerHatasi(c);
    return notlar;
}

QString baska_kartta_cumlesi(const QString& dizin, const banka_aktarim::EkstreHesabi& hesap, const QString& kaynak,
                             const banka_aktarim::HareketListesi& hareketler) {
    // The run's own lookup and sentence, said for the card.
    QString c = banka_aktarim::baska_hesapta_cumlesi(
        banka_aktarim::arsivde_ara(dizin, hesap.kod, QFileInfo(kaynak).fileName(), hareketler), hesap.kod,
        hesap.hesaplar);
    if (c.startsWith(QLatin1String("HATA: "))) c.remove(0, 6);
    return c.isEmpty() ? c : QStringLiteral("Ekstre bu karta yüklenmedi: %1\n\n").arg(QFileInfo(kaynak).fileName()) + c;
}

QString baska_kartta_cumlesi(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap) {
    const QString dizin = firma_klasoru(ad);
    const banka_aktarim::EkstreHesabi okunan = okunacak_hesap(dizin, hesap);
    banka_aktarim::HareketListesi hareketler;
    try {
        okunur_sart(kaynak, okunan, &hareketler);
    } catch (...) {
        // Another card's title (refused by the card check) is still looked up as read whole;
        // a file that cannot be read at all is refused by its reading, not here.
        try {
            okunur_sart(kaynak, std::nullopt, &hareketler);
        } catch (...) {
            return {};
        }
    }
    return baska_kartta_cumlesi(dizin, okunan, kaynak, hareketler);
}

Yukleme hesap_plani_ekle(const QString& ad, const QString& kaynak) {
    kaynak_var_mi(kaynak);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    // A chart saved as .xls is read as well (by its content, whatever its name says).
    if (!uzantili(kaynak_adi, {QStringLiteral(".xlsx"), QStringLiteral(".xls")}))
        throw DegerHatasi(QStringLiteral("Hesap planı Excel olmalı (.xlsx / .xls), seçilen dosya: %1\n\n"
                                         "Velon'da hesap planını 'Excel 2007 ve üzeri (.xlsx)' olarak dışa aktarın.")
                              .arg(kaynak_adi));
    const QString dizin = firma_klasoru(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    const QString klasor = QDir(dizin).filePath(fis_ortak::ALT_PLAN);
    temizlik::icerde_sart(dizin, klasor, true);
    Yukleme y;
    y.yol = QDir(klasor).filePath(_plan_hedef_adi(kaynak_adi));
    if (ayni_yol(kaynak, y.yol)) return y;
    y.bilgi = girdi_okunur_sart(GirdiTuru::HesapPlani, kaynak);
    klasor_kur(klasor);
    yarim_kalanlari_sil(dizin, klasor);

    // The older charts are sorted out, the new one waits beside its place, the safety zip is
    // written, the new one takes its place in one step, and only then goes what the zip holds.
    const QStringList uzantilar{QStringLiteral(".xlsx"), QStringLiteral(".xls")};
    QStringList adaylar = aday_dosyalar(dizin, klasor, uzantilar);
    for (const QString& a : aday_dosyalar(dizin, dizin, uzantilar))
        if (fis_ortak::N(QFileInfo(a).fileName()).startsWith(QLatin1String("HESAP_PLANI"))) adaylar << a;
    Eskiler e = eskileri_ayir(adaylar, kaynak, QDir(klasor).filePath(ESKI_PLAN_DIZINI));
    const QString gecici = gecici_kopya(kaynak, y.yol);
    yedekle(e, dizin, temizlik::ETIKET_HESAP_PLANI, gecici);
    yerine_al(gecici, y.yol);
    const Temizlenen t = eskileri_sil(e, y.yol);
    y.silinen = t.silinen;
    y.ayni = t.ayni;
    y.yedek = t.yedek;
    onbellekleri_dus(ad);
    return y;
}

Yukleme ekstre_ekle(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap) {
    kaynak_var_mi(kaynak);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    if (!uzantili(kaynak_adi, EKSTRE_UZANTILARI())) {
        QString ne;
        if (banka_aktarim::baska_bicimli_mi(kaynak)) {
            ne = banka_aktarim::baska_bicimli_ekstre(kaynak);
            if (ne.startsWith(QLatin1String("HATA: "))) ne.remove(0, 6);
            ne = QStringLiteral("\n\n") + ne.trimmed();
        }
        throw DegerHatasi(
            QStringLiteral("Ekstre PDF ya da Excel olmalı (.pdf / .xls / .xlsx), seçilen dosya: %1").arg(kaynak_adi) + ne);
    }
    if (hesap && !hesap->ana) hesap_kodu_sart(hesap->kod);
    const QString dizin = firma_klasoru(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    const QString klasor = _ekstre_dizini(dizin, hesap);
    temizlik::icerde_sart(dizin, klasor, true);
    Yukleme y;
    y.yol = QDir(klasor).filePath(kaynak_adi);
    if (ayni_yol(kaynak, y.yol)) return y;
    // Read for the account it goes onto, as the run will read it in its place.
    y.bilgi = ekstre_okunur_sart(ad, kaynak, hesap);
    QString kural = hesap ? hesap->kural_yolu : QString();
    if (kural.isEmpty() && !hesap) {
        const QStringList yollar = _sessiz(_kural_yollari_bul, dizin);
        if (!yollar.isEmpty()) kural = yollar.first();
    }
    klasor_kur(klasor);
    yarim_kalanlari_sil(dizin, klasor);

    // An order that never leaves the account without a statement, wherever it is cut off: the
    // new file waits beside its place under its temporary name, the older ones go into the
    // safety zip, the new one takes its place in one step, and only then goes what the zip
    // holds, with the old statement's outputs. Whatever would be refused is refused first.
    Eskiler e = klasor_eskilerini_ayir(dizin, klasor, kaynak);
    if (e.farkli_var()) temizlik::cikti_klasorlerini_denetle(dizin);
    const QString gecici = gecici_kopya(kaynak, y.yol);
    adim(QStringLiteral("kopya"));
    yedekle(e, klasor, temizlik::ETIKET_EKSTRE, gecici);
    adim(QStringLiteral("yedek"));
    yerine_al(gecici, y.yol);
    adim(QStringLiteral("yerine"));
    const Temizlenen t = eskileri_sil(e, y.yol);
    y.silinen = t.silinen;
    y.ayni = t.ayni;
    y.yedek = t.yedek;
    if (t.silinen.size() > t.ayni) {
        const auto [kod, ana] = _hesap_kimligi(hesap);
        y.cikti = hesap_artiklarini_sil(ad, kod, ana, hesap ? hesap->kural_yolu : QString(),
                                        QStringLiteral("%1_ekstre_degisti").arg(ad))
                      .first;
        adim(QStringLiteral("ciktilar"));
    }
    onbellekleri_dus(ad);

    if (!kural.isEmpty()) {
        try {
            y.kart = banka_karti::ekstreden_tamamla(ad, kural, y.yol);
        } catch (...) {
            _yutulan_hata("kart tamamlama", std::current_exception());
        }
    }
    return y;
}

Yukleme ekstre_kaldir(const QString& ad, const std::optional<BankaHesabi>& hesap) {
    const QString dizin = firma_klasoru(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    const QString klasor = _ekstre_dizini(dizin, hesap);
    if (!QFileInfo(klasor).isDir()) throw DegerHatasi(EKSTRE_YOK);
    yarim_kalanlari_sil(dizin, klasor);
    Eskiler e = klasor_eskilerini_ayir(dizin, klasor, {});
    if (e.farkli_var()) temizlik::cikti_klasorlerini_denetle(dizin);
    yedekle(e, klasor, temizlik::ETIKET_EKSTRE, {});
    const Temizlenen t = eskileri_sil(e, {});
    if (t.silinen.isEmpty()) throw DegerHatasi(EKSTRE_YOK);
    const auto [kod, ana] = _hesap_kimligi(hesap);
    Yukleme y;
    y.silinen = t.silinen;
    y.yedek = t.yedek;
    y.cikti = hesap_artiklarini_sil(ad, kod, ana, hesap ? hesap->kural_yolu : QString(),
                                    QStringLiteral("%1_ekstre_kaldirildi").arg(ad))
                  .first;
    if (!ana) temizlik::sil(temizlik::bos_klasorleri_topla(QDir(dizin).filePath(fis_ortak::ALT_EKSTRE)));
    onbellekleri_dus(ad);
    return y;
}

Yukleme muavin_ekle(const QString& ad, const QString& kaynak, const QString& hesap_kodu) {
    kaynak_var_mi(kaynak);
    const QString kaynak_adi = QFileInfo(kaynak).fileName();
    if (!uzantili(kaynak_adi, banka_aktarim::MUAVIN_UZANTILARI()))
        throw DegerHatasi(QStringLiteral("Muavin Excel olmalı (.xlsx / .xls), seçilen dosya: %1\n\n"
                                         "Velon'da 102 hesabının 'Muavin Defter' dökümünü Excel olarak dışa aktarın.")
                              .arg(kaynak_adi));
    hesap_kodu_sart(hesap_kodu);
    const QString dizin = firma_klasoru(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const CalismaKilidi kilit(dizin);
    const QString klasor = banka_aktarim::muavin_dizini(dizin, hesap_kodu.trimmed());
    temizlik::icerde_sart(dizin, klasor, true);
    Yukleme y;
    y.yol = QDir(klasor).filePath(kaynak_adi);
    if (ayni_yol(kaynak, y.yol)) return y;
    y.bilgi = girdi_okunur_sart(GirdiTuru::Muavin, kaynak);
    klasor_kur(klasor);
    yarim_kalanlari_sil(dizin, klasor);
    Eskiler e = klasor_eskilerini_ayir(dizin, klasor, kaynak);
    const QString gecici = gecici_kopya(kaynak, y.yol);
    yedekle(e, klasor, temizlik::ETIKET_EKSTRE, gecici);
    yerine_al(gecici, y.yol);
    const Temizlenen t = eskileri_sil(e, y.yol);
    y.silinen = t.silinen;
    y.ayni = t.ayni;
    y.yedek = t.yedek;
    return y;
}

void _yukleme_kancasi_koy(std::function<void(const QString& adim)> kanca) {
    const std::lock_guard<std::mutex> l(kanca_kilidi());
    kanca_yeri() = std::move(kanca);
}

std::pair<QString, std::optional<QDateTime>> muavin_bilgisi(const QString& ad, const QString& hesap_kodu) {
    const QString dizin = firma_dizini(ad);
    const QString yol = _sessiz(banka_aktarim::muavin_bul, dizin, hesap_kodu.trimmed());
    if (yol.isEmpty()) return {QString(), std::nullopt};
    const QDateTime t = QFileInfo(yol).lastModified();
    return {yol, t.isValid() ? std::optional<QDateTime>(t) : std::nullopt};
}

} // namespace cekirdek::firma
