// The road of an integrator's Excel list into the invoice pool: a preview that reads and maps
// the file and writes nothing, and an import that writes the pool once.
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_sutun.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;
namespace fe = fatura_excel;

namespace {

constexpr int ORNEK_SATIR = 12;
constexpr int ORNEK_KAR = 40;
constexpr int SUTUN_SAYIMI = 30;
constexpr int YZ_NOTU_KAR = 200;

const QString ARA = QStringLiteral(" · ");
const QString YAZILAMADI =
    QStringLiteral("Kayıt dosyası yazılamadı — liste eklenmedi. Dosya başka bir programda açık olabilir.");

void bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj) {
    if (ilerleme) ilerleme(yuzde, mesaj);
}

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

bool sorunlu_mu(const Json& kayit) {
    const Json& s = fis_ortak::json_al(kayit, "sorunlar");
    return s.is_array() && !s.empty();
}

// The AI's sample: the first rows, every cell as its text cut short; and the column count of
// the first rows.
QList<QStringList> ornek(const fe::Satirlar& satirlar) {
    QList<QStringList> l;
    for (size_t i = 0; i < satirlar.size() && i < size_t(ORNEK_SATIR); ++i) {
        QStringList s;
        for (const altyapi::HucreDegeri& h : satirlar[i]) s << fe::_metin(h).left(ORNEK_KAR);
        l << s;
    }
    return l;
}

int sutun_sayisi(const fe::Satirlar& satirlar) {
    size_t n = 0;
    for (size_t i = 0; i < satirlar.size() && i < size_t(SUTUN_SAYIMI); ++i) n = std::max(n, satirlar[i].size());
    return int(n);
}

// Asks the AI for the mapping and keeps it when it passes the filter; the note says what
// happened either way.
void yz_eslemesi(Onizleme& o, const Ilerleme& ilerleme) {
    bildir(ilerleme, 40, QStringLiteral("Yapay zekâ listenin düzenini okuyor…"));
    try {
        const Json ham = yz_sutun::fatura_sutun_esle(ornek(o.satirlar), sutun_sayisi(o.satirlar),
                                                     o.esleme ? o.esleme->baslik_satiri : -1, o.firma);
        const fe::Esleme suzulen = fe::esleme_suz(ham, o.satirlar, o.sayfa);
        if (suzulen.baslik_satiri >= 0) {
            o.esleme = suzulen;
            o.yz_notu = metin(ham, "notu").trimmed().left(YZ_NOTU_KAR);
        } else {
            o.yz_notu = QStringLiteral("Yapay zekâ tablo başlığını bulamadı — dosyadan çıkarılan düzen kullanıldı.");
        }
    } catch (const yapay_zeka::YapayZekaHatasi& e) {
        o.yz_notu = QStringLiteral("Yapay zekâ okuması yapılamadı (%1) — sütunlar dosya başlıklarından çıkarıldı, "
                                   "önizlemede kontrol edin.")
                        .arg(e.cumle());
        _log().info(QStringLiteral("Fatura sütun eşlemesi YZ'siz sürdü: %1").arg(e.cumle()));
    } catch (const std::exception& e) {
        o.yz_notu = QStringLiteral("Yapay zekâ okuması yapılamadı — sütunlar dosya başlıklarından çıkarıldı.");
        _log().warning(QStringLiteral("Fatura YZ eşlemesi beklenmeyen hata: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace

// ---- The preview ----------------------------------------------------------------------------------

int Onizleme::alinacak() const { return int(kayitlar.size() - mukerrer.size()); }

QString Onizleme::durum_metni() const {
    QStringList l{QStringLiteral("%1 satır okundu").arg(kayitlar.size())};
    if (!mukerrer.isEmpty()) l << QStringLiteral("%1 tanesi havuzda ZATEN VAR (atlanacak)").arg(mukerrer.size());
    if (!duzeltme.isEmpty()) l << QStringLiteral("%1 tanesi havuzdakinin DÜZELTMESİ (fişe girmeden bekletilecek)").arg(duzeltme.size());
    if (!iptal.isEmpty()) l << QStringLiteral("%1 tanesi havuzdaki faturanın İPTALİ").arg(iptal.size());
    if (!cift_satir.isEmpty()) l << QStringLiteral("%1 satır listede İKİ KEZ (fişe girmeden bekletilecek)").arg(cift_satir.size());
    if (!atlanan.isEmpty()) l << QStringLiteral("%1 satır fatura değil (toplam/boş)").arg(atlanan.size());
    if (const auto n = std::count_if(kayitlar.begin(), kayitlar.end(), sorunlu_mu); n > 0)
        l << QStringLiteral("%1 satırda eksik alan işaretli").arg(n);
    return l.join(ARA);
}

QString IceAlmaSonucu::durum_metni() const {
    if (!hata.isEmpty()) return hata;
    const QString kisa = YON_KISA().value(yon);
    QStringList l{kisa.isEmpty() ? QStringLiteral("%1 fatura listeye eklendi").arg(eklenen)
                                 : QStringLiteral("%1 fatura %2 listesine eklendi").arg(QString::number(eklenen), kisa)};
    if (mukerrer) l << QStringLiteral("%1 mükerrer atlandı").arg(mukerrer);
    if (duzeltme) l << QStringLiteral("%1 düzeltme fişe girmeden bekletildi").arg(duzeltme);
    if (iptal) l << QStringLiteral("%1 iptal havuzdaki faturaya işlendi").arg(iptal);
    if (cift_satir) l << QStringLiteral("%1 çift satır fişe girmeden bekletildi").arg(cift_satir);
    if (atlanan) l << QStringLiteral("%1 satır fatura değildi").arg(atlanan);
    if (sorunlu) l << QStringLiteral("%1 kayıtta eksik alan var — turuncu işaretli").arg(sorunlu);
    return l.join(ARA);
}

Onizleme liste_onizle(const QString& firma, const QString& yol, const QString& sayfa, bool yz, const Ilerleme& ilerleme) {
    (void)_dizin(firma);
    bildir(ilerleme, 5, QStringLiteral("Excel dosyası okunuyor…"));
    fe::KitapOkumasi k = fe::kitap_oku(yol, sayfa, fe::OKUMA_SINIRI);
    if (k.satirlar.empty())
        throw FaturaExcelHatasi(QStringLiteral("Dosya boş görünüyor: %1").arg(QFileInfo(yol).fileName()));

    Onizleme o;
    o.firma = firma;
    o.yol = yol;
    o.sayfa = k.sayfa;
    o.sayfalar = std::move(k.sayfalar);
    o.satirlar = std::move(k.satirlar);
    o.kesik = k.kesik;
    o.yon_ipucu = yon_tahmin(yol);

    bildir(ilerleme, 25, QStringLiteral("Sütun düzeni çıkarılıyor…"));
    o.esleme = fe::tahmin(o.satirlar, o.sayfa);
    if (yz) {
        if (yapay_zeka::etkin())
            yz_eslemesi(o, ilerleme);
        else
            o.yz_notu = QStringLiteral(
                "Yapay zekâ anahtarı tanımlı değil — sütunlar dosya başlıklarından çıkarıldı (Ayarlar › Yapay Zekâ).");
    }
    // Documents past the limit are not read: the preview must not pass for the whole list.
    o.kesik = fe::belgeye_kes(o.satirlar, *o.esleme, o.kesik);
    if (o.kesik) o.esleme->notlar << fe::kesik_notu();
    if (!k.bilgi.isEmpty()) o.esleme->notlar.prepend(k.bilgi + u'.');
    o.esleme->notlar << k.devam;
    if (!k.okunmayan.isEmpty()) o.esleme->notlar << k.okunmayan;
    o.sayfa_reti = k.ret;
    if (!k.aranan.isEmpty() && o.esleme->baslik_satiri < 0) o.esleme->notlar << QStringLiteral("Tablo hiçbir sayfada yok (%1).").arg(k.aranan);

    bildir(ilerleme, 75, QStringLiteral("Satırlar okunuyor…"));
    yeniden_coz(o);
    bildir(ilerleme, 100, o.durum_metni());
    return o;
}

namespace {

// What the amount columns of the mapping will mean on the voucher when two of them claim one
// role: which one counts, and how many invoices of the list they contradict.
QStringList onizleme_rol_notlari(const Onizleme& o) {
    if (!o.esleme) return {};
    QStringList basliklar;
    QList<TutarSutunu> sutunlar;
    for (const fe::Sutun& s : o.esleme->dinamik())
        if (s.tur == fe::TUR_TUTAR && !basliklar.contains(s.baslik)) {
            basliklar << s.baslik;
            sutunlar.append({s.baslik, std::nullopt, {}});
        }
    if (sutunlar.isEmpty())
        return o.kayitlar.isEmpty() ? QStringList{}
                                    : QStringList{QStringLiteral("Listede tutar sütunu yok — faturalar içeri alınır ama bu listeden "
                                                                 "fiş yazılamaz.")};
    QHash<QString, SutunRolu> roller;
    try {
        roller = sutun_rolleri(o.firma, basliklar);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Sütun rolleri okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // The amount roles no column of the list takes are named beside the fixed fields missing.
    QStringList eksik;
    for (const auto& [rol, ad] : {std::pair{"matrah", "Matrah"}, std::pair{"odenecek", "Ödenecek tutar"}})
        if (std::none_of(basliklar.begin(), basliklar.end(), [&](const QString& b) {
                const auto it = roller.constFind(b);
                return it != roller.constEnd() && it->rol == QLatin1String(rol);
            }))
            eksik << QString::fromUtf8(ad);
    QStringList l;
    if (!eksik.isEmpty())
        l << QStringLiteral("Bulunamayan tutar sütunu: %1 (sütunlar: %2) — Muhasebe Tanımları › Sütun rolleri'nden seçin.")
                 .arg(eksik.join(QStringLiteral(", ")), basliklar.join(QStringLiteral(", ")));
    if (sutunlar.size() < 2) return l;
    const QStringList ortak = tutar_rolleri(sutunlar, roller).notlar;
    l << ortak;
    if (ortak.isEmpty()) return l;
    int celisen = 0;
    for (const Json& k : o.kayitlar) {
        // Cells that do not read are the records' own problems; only the columns' amounts are compared.
        QList<TutarSutunu> degerler = tutar_sutunlari(fis_ortak::json_al(k, "alanlar"));
        for (TutarSutunu& d : degerler) d.okunamayan.clear();
        if (!tutar_rolleri(degerler, roller).sorun.isEmpty()) ++celisen;
    }
    if (celisen)
        l << QStringLiteral("%1 faturada bu sütunların tutarı farklı — bu faturalar fişe girmez; fişe hangisinin gireceğini "
                            "Muhasebe Tanımları › Sütun rolleri'nden seçin.")
                 .arg(celisen);
    return l;
}

// An amount cell of a column that counts on the voucher and holds no one number is the
// record's problem, shown in the preview; the voucher leaves the invoice out for it.
void okunamayan_tutarlar(Onizleme& o) {
    if (!o.esleme || o.kayitlar.isEmpty()) return;
    QStringList basliklar;
    for (const fe::Sutun& s : o.esleme->dinamik())
        if (!basliklar.contains(s.baslik)) basliklar << s.baslik;
    QHash<QString, SutunRolu> roller;
    try {
        roller = sutun_rolleri(o.firma, basliklar);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Sütun rolleri okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    for (Json& k : o.kayitlar) {
        const QString sorun = tutar_rolleri(tutar_sutunlari(fis_ortak::json_al(k, "alanlar")), roller).okunamayan;
        if (sorun.isEmpty()) continue;
        if (!k["sorunlar"].is_array()) k["sorunlar"] = Json::array();
        k["sorunlar"].push_back(ss(sorun));
    }
}

// What the company holds of each record of a list, by the one lookup of invoices: the pool's
// records (both ledgers, archived lists included) and the earlier records of the list, each
// compared by the figures and the standing of its centre row (`sonraki_soz`).
struct Karsiliklar {
    QList<int> mukerrer;    // the same word of an invoice the pool holds: left out
    QList<int> duzeltme;    // other figures for an invoice the pool holds: added and held back
    QList<int> cift_satir;  // the same figures as an earlier row of this list: added and held back
    QList<int> iptal;       // cancels an invoice the pool holds: added, and the pooled record too is cancelled
    QHash<int, QString> once, sonra;  // per position the earlier and the list's figures of a correction
    QSet<int> kapali;          // corrections and cancellations of an invoice a closed month booked
    QHash<int, QString> ay;    // that month
};

Karsiliklar karsiliklar(const QString& firma, const QList<Json>& havuz, const QList<Json>& liste) {
    Karsiliklar K;
    if (liste.isEmpty()) return K;
    QSet<QString> arsivli;
    QStringList basliklar;
    const auto basliklari_al = [&basliklar](const Json& k) {
        if (const Json& a = fis_ortak::json_al(k, "alanlar"); a.is_object())
            for (const auto& [b, d] : a.items()) basliklar << altyapi::qs(b);
    };
    QHash<QString, SutunRolu> roller;
    QList<double> oranlar = YASAL_KDV_ORANLARI();
    try {
        if (!havuz.isEmpty()) arsivli = arsivli_liste_idler(firma);
        for (const Json& k : havuz) basliklari_al(k);
        for (const Json& k : liste) basliklari_al(k);
        basliklar.removeDuplicates();
        roller = sutun_rolleri(firma, basliklar);
        oranlar = firma_kdv_oranlari(firma);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Fatura karşılaştırması için tanımlar okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // One direction for all: an invoice already in the other ledger is the same invoice.
    const QString yon = QStringLiteral("alis");
    QList<Json> satirlar;
    QList<bool> kapali;
    FaturaKumesi kume;
    for (const Json& k : havuz) {
        if (_no_normal(metin(k, "fatura_no")).isEmpty()) continue;
        Json r = _excel_kaydi_merkez_satiri(k, roller, oranlar);
        r["yon"] = ss(yon);
        kume.ekle(r, yon, int(satirlar.size()));
        satirlar << std::move(r);
        kapali << arsivli.contains(metin(k, "liste_id"));
    }
    const int havuzdaki = int(satirlar.size());
    for (int i = 0; i < int(liste.size()); ++i) {
        Json r = _excel_kaydi_merkez_satiri(liste[i], roller, oranlar);
        r["yon"] = ss(yon);
        const QList<int> onceki = kume.hepsi(r, yon);
        QList<int> havuzda, listede;
        for (const int y : onceki) (y < havuzdaki ? havuzda : listede) << y;
        const auto soz = [&](const QList<int>& l, SonrakiSoz s) {
            return std::find_if(l.begin(), l.end(), [&](int y) { return sonraki_soz(satirlar[y], r) == s; });
        };
        if (!havuzda.isEmpty()) {
            if (soz(havuzda, SonrakiSoz::Ayni) != havuzda.end()) {
                K.mukerrer << i;
            } else if (const auto y = soz(havuzda, SonrakiSoz::Iptal); y != havuzda.end() && iptal_satiri(r)) {
                K.iptal << i;
                if (kapali[*y]) {
                    K.kapali.insert(i);
                    K.ay.insert(i, fis_ayi(satirlar[*y]));
                }
            } else if (const auto d = soz(havuzda, SonrakiSoz::Duzeltme); d != havuzda.end()) {
                K.duzeltme << i;
                K.once.insert(i, rakam_metni(satirlar[*d]));
                K.sonra.insert(i, rakam_metni(r));
                if (kapali[*d]) {
                    K.kapali.insert(i);
                    K.ay.insert(i, fis_ayi(satirlar[*d]));
                }
            }
            // A live row of an invoice the pool holds cancelled is added: its centre row says so.
        } else if (soz(listede, SonrakiSoz::Ayni) != listede.end()) {
            K.cift_satir << i;
        }
        kume.ekle(r, yon, int(satirlar.size()));
        satirlar << std::move(r);
        kapali << false;
    }
    return K;
}

// One invoice's identity within a list: its number, its seller (tax number, else title) and
// its date; nothing without a number.
QString satir_kimligi(const Json& k) {
    const QString no = _no_normal(metin(k, "fatura_no"));
    if (no.isEmpty()) return {};
    const QString vkn = vergi_kimlik::rakamlar(metin(k, "vkn"));
    return no + QChar(0x1f) + (vkn.isEmpty() ? _unvan_katli(metin(k, "unvan")) : vkn) + QChar(0x1f) + metin(k, "tarih");
}

// Rows of one invoice whose figures differ (an export with one row per VAT rate or line) are
// its lines: the first row carries them all in `satirlar`, each line's base and VAT kept, and
// the list's rows they stand on in `satir_nolari`. A row that agrees with an earlier one in
// every field stays, the duplicate it is.
void satirlari_birlestir(Onizleme& o, const QList<int>& satir_nolari) {
    QHash<QString, qsizetype> ilk;
    QList<Json> kalan;
    QList<int> ilk_satir;
    for (qsizetype i = 0; i < o.kayitlar.size(); ++i) {
        Json& k = o.kayitlar[i];
        const int satir = satir_nolari.value(i);
        const QString kimlik = satir_kimligi(k);
        const auto it = kimlik.isEmpty() ? ilk.constEnd() : ilk.constFind(kimlik);
        if (it == ilk.constEnd() || kalan[*it] == k) {
            if (!kimlik.isEmpty() && it == ilk.constEnd()) ilk.insert(kimlik, kalan.size());
            kalan.append(std::move(k));
            ilk_satir.append(satir);
            continue;
        }
        Json& a = kalan[*it];
        if (!a.contains("satirlar")) {
            a["satirlar"] = Json::array({fis_ortak::json_al(a, "alanlar")});
            a["satir_nolari"] = Json::array({ilk_satir[*it]});
        }
        a["satirlar"].push_back(fis_ortak::json_al(k, "alanlar"));
        a["satir_nolari"].push_back(satir);
    }
    o.kayitlar = std::move(kalan);
}

// The invoice numbers of the positions as the preview names them, five at most.
QString numaralar(const Onizleme& o, const QList<int>& yerler, const std::function<QString(int)>& ek = {}) {
    QStringList l;
    for (const int i : yerler.mid(0, 5)) {
        const QString e = ek ? ek(i) : QString();
        l << (e.isEmpty() ? metin(o.kayitlar[i], "fatura_no") : QStringLiteral("%1 (%2)").arg(metin(o.kayitlar[i], "fatura_no"), e));
    }
    return l.join(QStringLiteral(", ")) + (yerler.size() > 5 ? QStringLiteral(", …") : QString());
}

// What the preview says of the invoices a status keeps out, of those the company already holds
// with another word, and of those read in a currency: what the import and the voucher will do.
QStringList durum_ve_doviz_notlari(const Onizleme& o, const Karsiliklar& K) {
    QList<int> iptal, tanimsiz, havuz_iptal, kapali_iptal, velon_iptal, duzeltme, kapali_duzeltme;
    QHash<int, QString> iptal_sozu;
    QMap<QString, int> cevrilen, kursuz;
    QString kur_basligi;
    const QSet<int> mukerrer(K.mukerrer.cbegin(), K.mukerrer.cend());
    const QSet<int> havuzda(K.iptal.cbegin(), K.iptal.cend());
    // Velon's invoices of both ledgers under one direction, as the pool's are compared.
    const QString tek_yon = QStringLiteral("alis");
    std::optional<FaturaKumesi> velon;
    const auto velonda = [&](const Json& k) {
        Json r = k;
        r["yon"] = ss(tek_yon);
        return !velon->hepsi(r, tek_yon).isEmpty();
    };
    for (int i = 0; i < int(o.kayitlar.size()); ++i) {
        const Json& k = o.kayitlar[i];
        const Json& alanlar = fis_ortak::json_al(k, "alanlar");
        if (const auto h = durum_hucresi(alanlar, BelgeDurumu::Gecersiz); h && !mukerrer.contains(i)) {
            iptal_sozu.insert(i, QStringLiteral("'%1'").arg(h->second));
            // Velon's copy of the invoice is the one that would be booked.
            if (!velon) {
                velon.emplace();
                try {
                    for (const auto& [y, ad] : YONLER())
                        for (Json v : merkez_kayitlar(o.firma, y, QStringLiteral("velon"))) {
                            v["yon"] = ss(tek_yon);
                            velon->ekle(v, tek_yon, 0);
                        }
                } catch (const std::exception& e) {
                    _log().warning(QStringLiteral("Velon faturaları okunamadı: %1").arg(QString::fromUtf8(e.what())));
                }
            }
            if (K.kapali.contains(i)) kapali_iptal << i;
            else if (velonda(k)) velon_iptal << i;
            else if (havuzda.contains(i)) havuz_iptal << i;
            else iptal << i;
        } else if (!bilinmeyen_durum_sorunu(alanlar).isEmpty()) {
            tanimsiz << i;
        }
        const DovizOkumasi d = doviz_okumasi(alanlar);
        if (d.cins.isEmpty()) continue;
        if (d.kur) {
            ++cevrilen[d.cins];
            kur_basligi = d.kur_basligi;
        } else {
            ++kursuz[d.cins];
        }
    }
    for (const int i : K.duzeltme) (K.kapali.contains(i) ? kapali_duzeltme : duzeltme) << i;
    const auto soz = [&](int i) { return iptal_sozu.value(i); };
    QStringList l;
    if (!iptal.isEmpty())
        l << QStringLiteral("%1 fatura iptal, ret ya da itiraz durumunda — listeye alınır, fişe girmez: %2.")
                 .arg(QString::number(iptal.size()), numaralar(o, iptal, soz));
    if (!havuz_iptal.isEmpty())
        l << QStringLiteral("%1 fatura havuzdaki bir faturanın iptali — listeye alınır; havuzdaki kayıt da iptal sayılır, "
                            "ikisi de fişe girmez: %2.")
                 .arg(QString::number(havuz_iptal.size()), numaralar(o, havuz_iptal, soz));
    if (!kapali_iptal.isEmpty())
        l << QStringLiteral("%1 fatura geçmişe alınmış bir ayın fişine girmiş bir faturanın iptali — listeye alınır, fişe "
                            "girmez; o aydaki kaydı Velon'da ters kayıtla düzeltin: %2.")
                 .arg(QString::number(kapali_iptal.size()),
                      numaralar(o, kapali_iptal, [&](int i) -> QString { return K.ay.value(i) + QStringLiteral(" fişi, ") + soz(i); }));
    if (!velon_iptal.isEmpty())
        l << QStringLiteral("%1 fatura Velon'da kayıtlı bir faturanın iptali — listeye alınır; Velon'daki kayıttan da fişe "
                            "girmez, iptali Velon'da ters kayıtla yapın: %2.")
                 .arg(QString::number(velon_iptal.size()), numaralar(o, velon_iptal, soz));
    if (!duzeltme.isEmpty())
        l << QStringLiteral("%1 fatura havuzda başka tutarla var — düzeltme olarak alınır; yanlış olan kayıt silinene dek "
                            "ikisi de fişe girmez: %2.")
                 .arg(QString::number(duzeltme.size()), numaralar(o, duzeltme, [&](int i) {
                          return QStringLiteral("havuzda %1, listede %2").arg(K.once.value(i), K.sonra.value(i));
                      }));
    if (!kapali_duzeltme.isEmpty())
        l << QStringLiteral("%1 fatura geçmişe alınmış bir ayın fişine başka tutarla girmişti — listeye alınır, fişe girmez; o "
                            "fişteki kaydı Velon'da düzeltin: %2.")
                 .arg(QString::number(kapali_duzeltme.size()), numaralar(o, kapali_duzeltme, [&](int i) {
                          return QStringLiteral("%1 fişinde %2, listede %3").arg(K.ay.value(i), K.once.value(i), K.sonra.value(i));
                      }));
    if (!K.cift_satir.isEmpty())
        l << QStringLiteral("%1 fatura listede aynı tutarla iki kez var — ikisi de alınır; çift satır olabilir, fazla olan kayıt "
                            "silinene dek fişe girmez: %2.")
                 .arg(QString::number(K.cift_satir.size()), numaralar(o, K.cift_satir));
    if (!tanimsiz.isEmpty())
        l << QStringLiteral("%1 faturanın durumu tanınmıyor (%2) — listeye alınır, durumu denetlenmeden fişe girmez.")
                 .arg(QString::number(tanimsiz.size()), numaralar(o, tanimsiz));
    for (auto it = cevrilen.begin(); it != cevrilen.end(); ++it)
        l << QStringLiteral("%1 fatura %2: tutarları satırın '%3' kuruyla liraya çevrildi (kuruşa yuvarlandı).")
                 .arg(QString::number(it.value()), it.key(), kur_basligi);
    for (auto it = kursuz.begin(); it != kursuz.end(); ++it)
        l << QStringLiteral("%1 fatura %2 cinsinden ama kuru yok — fişe girmez; kur sütunu olan listeyi içeri alın.")
                 .arg(QString::number(it.value()), it.key());
    return l;
}

// ---- The parties ------------------------------------------------------------------------------------

// The company as its own lists write it: its tax number (the Velon mapping's, else the office
// list's) and its titles (the company record's, Velon's customer name and company name).
struct FirmaKimligi {
    QString vkn;
    QSet<QString> unvanlar;  // folded (`_unvan_katli`)
    QString gorunen;         // "AYŞE DEMİR, 23456789012"
};

FirmaKimligi firma_kimligi(const QString& firma) {
    FirmaKimligi k;
    QString dizin;
    try {
        dizin = _dizin(firma);
    } catch (const std::exception&) {
        return k;
    }
    const velon_gonder::Esleme e = velon_gonder::esleme_oku(dizin);
    k.vkn = vergi_kimlik::rakamlar(e.vergi_no);
    QStringList adlar{defter::unvan(dizin), e.program(velon_gonder::VELON), e.musteri_adi, e.sirket_adi};
    if (k.vkn.isEmpty()) {
        try {
            const VelonFirma v = velon_firma_coz(firma);
            k.vkn = vergi_kimlik::rakamlar(v.vkn);
            adlar << v.ad;
        } catch (const std::exception& x) {
            _log().warning(QStringLiteral("Firmanın Velon kimliği okunamadı: %1").arg(QString::fromUtf8(x.what())));
        }
    }
    QString ilk;
    for (const QString& a : adlar) {
        const QString katli = _unvan_katli(a);
        if (katli.isEmpty()) continue;
        if (ilk.isEmpty()) ilk = a.trimmed();
        k.unvanlar.insert(katli);
    }
    QStringList g;
    if (!ilk.isEmpty()) g << ilk;
    if (!k.vkn.isEmpty()) g << k.vkn;
    k.gorunen = g.join(QStringLiteral(", "));
    return k;
}

// Whether most filled cells of a party column below the header are the company.
bool firma_sutunu_mu(const fe::Satirlar& satirlar, int baslik, const fe::TarafSutunu& t, const FirmaKimligi& k) {
    if (t.alan == QLatin1String("vkn") ? k.vkn.isEmpty() : k.unvanlar.isEmpty()) return false;
    int dolu = 0, firma = 0;
    for (size_t i = size_t(baslik) + 1; i < satirlar.size(); ++i) {
        const QString m = fe::_metin(satirlar[i][size_t(t.indis)]);
        if (m.isEmpty()) continue;
        ++dolu;
        if (t.alan == QLatin1String("vkn")) {
            QString v = vergi_kimlik::rakamlar(m);
            if (!v.isEmpty() && v.size() < 10) v = v.rightJustified(10, u'0');
            if (v == k.vkn) ++firma;
        } else if (k.unvanlar.contains(_unvan_katli(m))) {
            ++firma;
        }
    }
    return dolu > 0 && 2 * firma > dolu;
}

QString basliklari(const QList<fe::TarafSutunu>& l) {
    QStringList b;
    for (const fe::TarafSutunu& t : l) b << u'\'' + t.baslik + u'\'';
    return b.join(QStringLiteral(", "));
}

QString taraf_adi(const QString& taraf) {
    return taraf == fe::TARAF_SATICI ? QStringLiteral("satıcı") : QStringLiteral("alıcı");
}

// The counterparty's columns chosen by who the parties are, never by column order: of a list
// with both parties' columns, the seller's for a purchase list and the buyer's for a sales list,
// as the header words say, else as the company's own tax number and title say (the company's
// columns are the other party's); the company's columns lose their roles. A list whose sides
// cannot be told apart, or whose counterparty columns hold the company, gets its refusal in
// `taraf_reti`. A mapping the user made in the preview keeps its columns and is only checked.
void taraflari_sec(Onizleme& o) {
    o.taraf_reti.clear();
    o.taraf_yonu.reset();
    if (!o.esleme || o.esleme->baslik_satiri < 0) return;
    fe::Esleme& e = *o.esleme;
    const QList<fe::TarafSutunu> taraflar = fe::taraf_sutunlari(o.satirlar, e);
    const FirmaKimligi k = firma_kimligi(o.firma);
    const QString yon = yon_normal(o.yon);
    QList<fe::TarafSutunu> firmanin;
    QSet<QString> sozler;
    for (const fe::TarafSutunu& t : taraflar) {
        if (firma_sutunu_mu(o.satirlar, e.baslik_satiri, t, k)) firmanin << t;
        if (!t.taraf.isEmpty()) sozler.insert(t.taraf);
    }
    // The party columns by what their titles say beside the name and number words ("Firma VKN" and
    // "Firma Unvanı" are one party, "VKN" and "TCKN" one too): two groups that each carry a tax
    // number are two parties.
    QMap<QString, QList<fe::TarafSutunu>> gruplar;
    QStringList sira;
    for (const fe::TarafSutunu& t : taraflar) {
        static const QSet<QString> alan_sozleri{"VKN", "TCKN", "VKNTCKN", "VERGI", "NO", "NUMARASI", "NUMARA", "KIMLIK", "TC",
                                                "UNVAN", "UNVANI", "AD", "ADI", "SOYAD", "SOYADI", "ISIM", "ISMI", "KIMLIGI"};
        QStringList kalan;
        for (const QString& w : altyapi::baslik_katla(t.baslik).split(QRegularExpression(QStringLiteral("[^0-9A-Z]+")), Qt::SkipEmptyParts))
            if (!alan_sozleri.contains(w)) kalan << w;
        const QString anahtar = kalan.join(u' ');
        if (!sira.contains(anahtar)) sira << anahtar;
        gruplar[anahtar] << t;
    }
    const auto vergili = std::count_if(sira.begin(), sira.end(), [&](const QString& g) {
        return std::any_of(gruplar[g].begin(), gruplar[g].end(), [](const fe::TarafSutunu& t) { return t.alan == QLatin1String("vkn"); });
    });
    const bool iki_taraf = sozler.size() > 1 || (!firmanin.isEmpty() && firmanin.size() < taraflar.size()) || vergili > 1;
    const auto yanlis_taraf = [&](const QList<fe::TarafSutunu>& sutunlar, const QString& taraf) {
        const bool satici = taraf == fe::TARAF_SATICI;
        return QStringLiteral("Firmanın kendisi (%1) bu listede %2: %3 sütunlarında — bu bir %4 listesi, %5 listesi olarak "
                              "içeri alınmadı; önizlemede yönü '%6' seçin.")
            .arg(k.gorunen, taraf_adi(taraf), basliklari(sutunlar), satici ? QStringLiteral("satış") : QStringLiteral("alış"),
                 satici ? QStringLiteral("alış") : QStringLiteral("satış"), yon_adi(satici ? QStringLiteral("satis") : QStringLiteral("alis")));
    };
    // The counterparty's columns as mapped hold the company: the list is read from the wrong side.
    const auto denetle = [&]() {
        QList<fe::TarafSutunu> karsi;
        for (const fe::TarafSutunu& t : firmanin)
            if (const std::optional<fe::Sutun> s = e.rol_sutunu(t.alan); s && s->indis == t.indis) karsi << t;
        if (karsi.isEmpty()) return;
        const QString taraf = karsi.first().taraf;
        // Columns that name the company's own side for this direction: the list has no
        // counterparty's columns to read.
        if (taraf.isEmpty() || (taraf == fe::TARAF_SATICI) == (yon == QLatin1String("satis"))) {
            o.taraf_reti = QStringLiteral("Firmanın kendisi (%1) bu listede faturaların karşı tarafı olarak okunuyor: %2 "
                                          "sütunlarında — karşı tarafın sütunları bulunamadı, liste içeri alınmadı; önizlemede "
                                          "karşı tarafın ünvan ve VKN sütunlarını seçin.")
                               .arg(k.gorunen, basliklari(karsi));
            return;
        }
        o.taraf_reti = yanlis_taraf(karsi, taraf);
    };
    if (!iki_taraf || e.kaynak == fe::KAYNAK_ELLE) {
        denetle();
        return;
    }
    o.taraf_yonu = yon;
    QList<fe::TarafSutunu> saticilar, alicilar, sozsuz;
    for (const fe::TarafSutunu& t : taraflar)
        (t.taraf == fe::TARAF_SATICI ? saticilar : t.taraf == fe::TARAF_ALICI ? alicilar : sozsuz) << t;
    QList<fe::TarafSutunu> karsi;
    if (!saticilar.isEmpty() && !alicilar.isEmpty()) {
        // The header words tell the sides; the company stands on its own side or the direction is wrong.
        const bool firma_satici = std::any_of(firmanin.begin(), firmanin.end(), [](const fe::TarafSutunu& t) { return t.taraf == fe::TARAF_SATICI; });
        const bool firma_alici = std::any_of(firmanin.begin(), firmanin.end(), [](const fe::TarafSutunu& t) { return t.taraf == fe::TARAF_ALICI; });
        const bool satis = yon == QLatin1String("satis") || (yon.isEmpty() && firma_satici && !firma_alici);
        karsi = satis ? alicilar : saticilar;
        if (satis ? firma_alici : firma_satici) {
            QList<fe::TarafSutunu> yerinde;
            for (const fe::TarafSutunu& t : karsi) yerinde << t;
            o.taraf_reti = yanlis_taraf(yerinde, satis ? fe::TARAF_ALICI : fe::TARAF_SATICI);
        }
    } else if (!firmanin.isEmpty()) {
        // The company's own tax number or title marks its columns; the other party's are the rest.
        const QString firma_tarafi = firmanin.first().taraf;
        for (const fe::TarafSutunu& t : taraflar) {
            const bool firmanin_mi = std::any_of(firmanin.begin(), firmanin.end(), [&](const fe::TarafSutunu& f) { return f.indis == t.indis; });
            if (!firmanin_mi && (firma_tarafi.isEmpty() || t.taraf != firma_tarafi)) karsi << t;
        }
        if (!firma_tarafi.isEmpty() && !yon.isEmpty() && (firma_tarafi == fe::TARAF_SATICI) != (yon == QLatin1String("satis")))
            o.taraf_reti = yanlis_taraf(firmanin, firma_tarafi);
    } else {
        // Two parties, no side words and no trace of the company: no column order decides.
        QStringList adlar;
        if (sira.size() == 2) {
            for (const QString& g : sira) adlar << basliklari(gruplar[g]);
        } else {
            adlar << basliklari(taraflar);
        }
        o.taraf_reti = QStringLiteral("Listede iki tarafın sütunları var (%1) ama hangisinin satıcı, hangisinin alıcı olduğu "
                                      "anlaşılmadı: başlıklar tarafı söylemiyor, firmanın VKN/TCKN'si ve ünvanı (%2) hiçbirinde "
                                      "yok — liste içeri alınmadı; firmanın VKN'sini Velon eşlemesinde tanımlayın ya da önizlemede "
                                      "karşı tarafın sütunlarını seçin.")
                           .arg(adlar.join(QStringLiteral(" ve ")), k.gorunen.isEmpty() ? QStringLiteral("tanımlı değil") : k.gorunen);
        return;
    }
    // The roles go to the counterparty's columns; the company's columns are carried as they are.
    std::optional<int> unvan, vkn;
    for (const fe::TarafSutunu& t : karsi) {
        if (t.alan == QLatin1String("unvan") && !unvan) unvan = t.indis;
        if (t.alan == QLatin1String("vkn") && !vkn) vkn = t.indis;
    }
    for (fe::Sutun& s : e.sutunlar) {
        if (s.rol == QLatin1String("unvan") || s.rol == QLatin1String("vkn")) s.rol.clear();
        if (unvan && s.indis == *unvan) s.rol = QStringLiteral("unvan");
        if (vkn && s.indis == *vkn) s.rol = QStringLiteral("vkn");
    }
}

} // namespace

Onizleme& yeniden_coz(Onizleme& o) {
    taraflari_sec(o);
    fe::Cevrim c;
    if (o.esleme) c = fe::kayitlara_cevir(o.satirlar, *o.esleme);
    o.kayitlar = std::move(c.kayitlar);
    o.atlanan = std::move(c.atlanan);
    satirlari_birlestir(o, c.satir_nolari);
    const Karsiliklar K = karsiliklar(o.firma, kayitlar(o.firma), o.kayitlar);
    o.mukerrer = K.mukerrer;
    o.duzeltme = K.duzeltme;
    o.cift_satir = K.cift_satir;
    o.iptal = K.iptal;
    o.rol_notlari = onizleme_rol_notlari(o);
    o.rol_notlari << durum_ve_doviz_notlari(o, K) << c.uyarilar;
    if (!o.taraf_reti.isEmpty()) o.rol_notlari.prepend(o.taraf_reti);
    if (!o.sayfa_reti.isEmpty()) o.rol_notlari.prepend(o.sayfa_reti);
    okunamayan_tutarlar(o);
    return o;
}

// ---- The import -------------------------------------------------------------------------------------

IceAlmaSonucu liste_al(const Onizleme& o) {
    IceAlmaSonucu r;
    r.firma = o.firma;
    r.dosya = QFileInfo(o.yol).fileName();
    r.atlanan = int(o.atlanan.size());
    r.yon = yon_normal(o.yon);
    // A list with both parties' columns is read for the direction it goes in.
    if (o.taraf_yonu && *o.taraf_yonu != r.yon) {
        Onizleme p = o;
        return liste_al(yeniden_coz(p));
    }
    if (!o.sayfa_reti.isEmpty() || !o.taraf_reti.isEmpty()) {
        r.hata = !o.sayfa_reti.isEmpty() ? o.sayfa_reti : o.taraf_reti;
        return r;
    }
    if (o.kayitlar.isEmpty()) {
        r.hata = QStringLiteral("İçe alınacak satır yok.");
        return r;
    }

    QString dizin;
    try {
        dizin = _dizin(o.firma);
    } catch (const CumleliHata& e) {
        r.hata = e.cumle();
        return r;
    }
    const QString yol = _havuz_yolu(dizin);
    // The company must be there, and its pool, lock file and the list's copy inside it.
    std::optional<firma::FirmaYazimi> yazim;
    try {
        yazim.emplace(dizin);
        yazim->depo(yol);
        yazim->icerde(QDir(dizin).filePath(GIRDI_KLASORU));
    } catch (const CumleliHata& e) {
        r.hata = e.cumle();
        return r;
    }
    const DepoKilidi kilit(yol, std::nothrow);
    if (!kilit) {
        _log().warning(QStringLiteral("Fatura havuzu yazılamadı: %1").arg(kilit.engel()));
        r.hata = YAZILAMADI;
        return r;
    }
    const Havuz h = _havuz_oku(dizin);
    // The pool as it is now: a list imported meanwhile (from another preview of the same file)
    // makes its records duplicates too.
    const Karsiliklar K = karsiliklar(o.firma, h.kayitlar, o.kayitlar);
    const QSet<int> mukerrer(K.mukerrer.cbegin(), K.mukerrer.cend());
    r.mukerrer = int(mukerrer.size());
    r.duzeltme = int(K.duzeltme.size());
    r.cift_satir = int(K.cift_satir.size());
    r.iptal = int(K.iptal.size());
    if (mukerrer.size() == o.kayitlar.size()) {
        r.hata = QStringLiteral("Bu listedeki %1 faturanın hepsi havuzda zaten var — hiçbir kayıt eklenmedi.")
                     .arg(o.kayitlar.size());
        return r;
    }
    // A pool that cannot be read now, or that a newer program wrote, is never replaced: no copy
    // is made for a list that cannot be added.
    if (h.durum == sema::Durum::okunamadi || h.yeni_sema) {
        _log().warning(QStringLiteral("Fatura havuzu yazılamadı (%1): %2")
                           .arg(gunluk::yol_maskele(yol), h.yeni_sema ? QStringLiteral("daha yeni bir sürümün dosyası")
                                                                       : QStringLiteral("dosya şu an okunamıyor")));
        // A damaged pool whose copy could not be kept says so: it stays as it is.
        const sema::Okuma simdiki = sema::dosya_oku(yol);
        const bool bozuk = simdiki.durum == sema::Durum::bozuk || (simdiki.durum == sema::Durum::tamam && !h.yeni_sema);
        r.hata = h.yeni_sema ? sema::YENI_SURUM_CUMLESI + QStringLiteral(" Liste eklenmedi.")
                 : bozuk     ? sema::YEDEKSIZ_CUMLESI + QStringLiteral(" Liste eklenmedi.")
                             : YAZILAMADI;
        return r;
    }

    const QDateTime simdi = QDateTime::currentDateTime();
    const bool yerinde = _girdi_klasorunde(dizin, o.yol);
    try {
        r.kopya = _dosya_kaydet(dizin, o.yol, simdi);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Fatura listesi kopyalanamadı: %1").arg(QString::fromUtf8(e.what())));
        r.kopya.clear();
    }

    qint64 en_yuksek = 0;
    for (const Json& k : h.kayitlar) en_yuksek = std::max(en_yuksek, _kayit_no(k).value_or(0));
    const QString liste_id = _yeni_liste_id(h.listeler, simdi);
    const std::string eklenme = ss(_zaman_metni(simdi));

    QList<Json> yeni_kayitlar = h.kayitlar;
    int eklenen = 0;
    for (int i = 0; i < int(o.kayitlar.size()); ++i) {
        if (mukerrer.contains(i)) continue;
        const Json& k = o.kayitlar[i];
        Json y = Json::object();
        y["no"] = ++en_yuksek;
        for (const char* alan : {"unvan", "vkn", "fatura_tipi", "tarih", "fatura_no"}) y[alan] = ss(metin(k, alan));
        y["yon"] = ss(r.yon);
        const Json& alanlar = fis_ortak::json_al(k, "alanlar");
        y["alanlar"] = alanlar.is_object() ? alanlar : Json::object();
        if (const Json& s = fis_ortak::json_al(k, "satirlar"); s.is_array()) y["satirlar"] = s;
        if (const Json& s = fis_ortak::json_al(k, "satir_nolari"); s.is_array()) y["satir_nolari"] = s;
        const Json& sorunlar = fis_ortak::json_al(k, "sorunlar");
        y["sorunlar"] = sorunlar.is_array() ? sorunlar : Json::array();
        y["kaynak"] = "excel";
        y["liste_id"] = ss(liste_id);
        y["eklenme"] = eklenme;
        if (sorunlu_mu(y)) ++r.sorunlu;
        yeni_kayitlar.append(std::move(y));
        ++eklenen;
    }

    Json sutunlar = Json::array();
    if (o.esleme)
        for (const fe::Sutun& s : o.esleme->dinamik()) sutunlar.push_back(ss(s.baslik));
    Json liste = Json::object();
    liste["id"] = ss(liste_id);
    liste["dosya"] = ss(r.dosya);
    liste["kopya"] = ss(r.kopya);
    liste["sayfa"] = ss(o.sayfa);
    liste["eklenme"] = eklenme;
    liste["kayit"] = eklenen;
    liste["mukerrer"] = r.mukerrer;
    liste["yon"] = ss(r.yon);
    liste["sutunlar"] = std::move(sutunlar);
    liste["esleme_kaynagi"] = ss(o.esleme ? o.esleme->kaynak : fe::KAYNAK_TAHMIN);
    QList<Json> yeni_listeler = h.listeler;
    yeni_listeler.append(std::move(liste));

    sema::yazim_nedeni_ayarla({});
    if (!_havuz_yaz(dizin, yeni_kayitlar, yeni_listeler)) {
        // The copy of a list that was not added would belong to no list.
        if (!r.kopya.isEmpty() && !yerinde) QFile::remove(QDir(dizin).filePath(QDir::fromNativeSeparators(r.kopya)));
        r.kopya.clear();
        r.sorunlu = 0;
        // The disk's own reason (no space left, a read-only disk) is said as such.
        const QString disk = sema::yazim_cumlesi({});
        r.hata = disk.isEmpty() ? YAZILAMADI : QStringLiteral("Kayıt dosyası yazılamadı — liste eklenmedi. ") + disk;
        return r;
    }
    r.liste_id = liste_id;
    r.eklenen = eklenen;
    return r;
}

} // namespace cekirdek::fatura_akis
