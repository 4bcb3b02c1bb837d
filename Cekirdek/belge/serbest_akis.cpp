#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_akis_ic.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/sistem_nedeni.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/belge/arsiv_acici.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_okuma.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/imzali_onbellek.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace cekirdek::serbest_akis {

namespace {

using altyapi::qs;
using fatura_excel::HucreDegeri;

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.serbest_akis")); }

QString _dizin(const QString& firma) { return firma::firma_dizini(firma); }

} // namespace

QString _havuz_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + serbest_fis_aktarim::KAYIT_DOSYASI);
}

namespace {

QString _metin(const Json& k, const char* alan) {
    if (!k.is_object()) return {};
    const auto it = k.find(alan);
    if (it == k.end() || !it->is_string()) return {};
    return qs(it->get<std::string>());
}

std::string _s(const QString& m) { return m.toStdString(); }

// A JSON number (not a truth value) that is finite.
std::optional<double> _sayi(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

} // namespace

// The record's number, or nothing.
std::optional<long long> _no(const Json& k) {
    if (!k.is_object()) return std::nullopt;
    const auto it = k.find("no");
    if (it == k.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_number_float() && std::isfinite(it->get<double>()) && it->get<double>() == std::trunc(it->get<double>()))
        return static_cast<long long>(it->get<double>());
    return std::nullopt;
}

QList<Json> _havuz_oku(const QString& dizin) {
    try {
        return serbest_fis_aktarim::kayitlari_oku(dizin);
    } catch (const altyapi::MotorDurdu& e) {
        paket::durmayi_cevir(e);  // the engine's sentence naming the damaged pool, as MotorHatasi
    }
}

namespace {

// Numbers of a list field of the production record.
void _nolari_topla(const Json& son, const char* alan, long long& en_buyuk) {
    if (!son.is_object()) return;
    const auto it = son.find(alan);
    if (it == son.end() || !it->is_array()) return;
    for (const Json& n : *it)
        if (const auto d = _sayi(n)) en_buyuk = std::max(en_buyuk, static_cast<long long>(*d));
}

QString _simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

Json _varsayilanlar(long long no) {
    Json k = Json::object();
    k["no"] = no;
    k["tur"] = "diger";
    k["tarih"] = "";
    k["belge_no"] = "";
    k["satici"] = "";
    k["vkn"] = "";
    k["brut"] = 0.0;
    k["kdv"] = Json::array();
    k["kdv_ayristir"] = false;
    k["yon"] = "gider";
    k["hesap"] = Json::object();
    k["karsi"] = Json::object();
    k["kdv_hesaplar"] = Json::object();
    k["kaynak"] = "elle";
    k["belge"] = "";
    k["kaynak_dosya"] = "";
    k["durum"] = _s(TASLAK);
    k["guven"] = "";
    k["notu"] = "";
    k["sorunlar"] = Json::array();
    k["eklenme"] = _s(_simdi());
    return k;
}

// A kept copy lies inside the company folder; any other stored path is left alone.
QString _kopya_yolu(const QString& dizin, const QString& belge) { return temizlik::kayitli_dosya(dizin, belge); }

bool _ayni_yol(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

QString _kes(const QString& m, int n) { return m.left(n); }

QString _rakamlar(const QString& m) {
    QString r;
    for (const QChar c : m)
        if (c.isDigit() && c.unicode() < 128) r += c;
    return r;
}

// The digits of a tax number as read, kept only with 10 or 11 of them.
QString _vkn(const Json& v) {
    QString m;
    if (v.is_string()) m = qs(v.get<std::string>());
    else if (v.is_number_integer()) m = QString::number(v.get<long long>());
    else if (const auto d = _sayi(v); d && *d == std::trunc(*d) && std::abs(*d) < 1e15) m = QString::number(qint64(*d));
    const QString r = _rakamlar(m);
    return (r.size() == 10 || r.size() == 11) ? r : QString();
}


} // namespace

QString _yon_turden(const QString& tur) {
    if (tur == u"tahsilat") return QStringLiteral("gelir");
    if (tur == u"tediye") return QStringLiteral("gider");
    return {};
}

// ---- The pool -----------------------------------------------------------------------------

QList<Json> kayitlar(const QString& firma) {
    const QString dizin = _dizin(firma);
    try {
        return _havuz_oku(dizin);
    } catch (const altyapi::MotorDurdu& e) {
        _log().warning(QStringLiteral("Serbest fiş havuzu okunamadı (%1): %2").arg(firma, e.cumle().trimmed()));
        return {};
    }
}

bool aktif_mi(const Json& kayit) { return _metin(kayit, "rapor_id").isEmpty(); }

QList<Json> aktif_kayitlar(const QString& firma) {
    const QList<Json> hepsi = kayitlar(firma);
    // Every record active (the usual case): the pool's list itself, shared, not copied.
    if (std::all_of(hepsi.cbegin(), hepsi.cend(), aktif_mi)) return hepsi;
    QList<Json> l;
    for (const Json& k : hepsi)
        if (aktif_mi(k)) l.append(k);
    return l;
}

bool isletme_mi(const QString& firma) {
    try {
        return defter::turu(_dizin(firma)) == defter::ISLETME;
    } catch (...) {
        return false;
    }
}

Json _son_uretim_oku(const QString& dizin) {
    // The pool as its readers keep it: read once while it stays unchanged.
    std::shared_ptr<const Json> v;
    try {
        v = fis_ortak::json_dosyasi(_havuz_yolu(dizin));
    } catch (const std::exception&) {
        return Json::object();
    }
    if (!v || !v->is_object()) return Json::object();
    const auto it = v->find("son_uretim");
    if (it == v->end() || !it->is_object()) return Json::object();
    return *it;
}

bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const SonUretim& son_uretim) {
    const QString rapor = QDir(dizin).filePath(fis_ortak::ALT_RAPOR);
    std::optional<firma::FirmaYazimi> yazim;
    try {
        yazim.emplace(dizin);
        yazim->depo(_havuz_yolu(dizin));
    } catch (const CumleliHata& e) {
        _log().warning(QStringLiteral("Serbest fiş havuzu yazılamadı (%1): %2").arg(QDir::toNativeSeparators(rapor), e.cumle()));
        return false;
    }
    if (const QString neden = altyapi::klasor_olustur(rapor); !neden.isEmpty()) {
        _log().warning(QStringLiteral("Serbest fiş havuzu klasörü açılamadı (%1): %2").arg(QDir::toNativeSeparators(rapor), neden));
        return false;
    }
    Json son = Json::object();
    if (son_uretim.tur == SonUretim::Tur::Koru) son = _son_uretim_oku(dizin);
    else if (son_uretim.tur == SonUretim::Tur::Degistir) son = son_uretim.deger;
    Json v = Json::object();
    v["aciklama"] = _s(ACIKLAMA);
    Json l = Json::array();
    for (const Json& k : liste) l.push_back(k);
    v["kayitlar"] = std::move(l);
    if (son.is_object() && !son.empty()) v["son_uretim"] = son;
    return sema::yaz(_havuz_yolu(dizin), v, 1);
}

namespace {

// The highest number taken: the pool's, and those of the stored production record, also when
// their records were deleted (the archiving of that voucher stamps the numbers it lists).
long long _son_no(const QString& dizin, const QList<Json>& havuz) {
    long long en_buyuk = 0;
    for (const Json& k : havuz)
        if (const auto n = _no(k)) en_buyuk = std::max(en_buyuk, *n);
    const Json son = _son_uretim_oku(dizin);
    _nolari_topla(son, "nolar", en_buyuk);
    _nolari_topla(son, "atlanan", en_buyuk);
    return en_buyuk;
}

// A new record of that number: the defaults, then the fields given.
Json _yeni_kayit(const Json& alanlar, long long no) {
    Json k = _varsayilanlar(no);
    if (alanlar.is_object())
        for (auto it = alanlar.begin(); it != alanlar.end(); ++it) k[it.key()] = it.value();
    k["no"] = no;
    return k;
}

// kayit_ekle under the pool's lock, for a caller that holds it already.
int _ekle(const QString& dizin, const QList<Json>& havuz, const Json& alanlar) {
    const long long no = _son_no(dizin, havuz) + 1;
    QList<Json> yeni = havuz;
    yeni.append(_yeni_kayit(alanlar, no));
    if (!_havuz_yaz(dizin, yeni)) return 0;
    return static_cast<int>(no);
}

} // namespace

QString yazim_cumlesi() { return sema::yazim_cumlesi(HAVUZ_YAZILAMADI); }

int kayit_ekle(const QString& firma, const Json& alanlar, QString* neden) {
    const QString dizin = _dizin(firma);
    sema::yazim_nedeni_ayarla({});
    int no = 0;
    bool bozuk = false;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> havuz;
        try {
            havuz = _havuz_oku(dizin);
        } catch (const CumleliHata&) {
            bozuk = true;
            throw;
        }
        no = _ekle(dizin, havuz, alanlar);
    } catch (const CumleliHata& e) {
        _log().warning(QStringLiteral("Serbest fiş kaydı eklenemedi (%1): %2").arg(firma, e.cumle().trimmed()));
    }
    // A pool that does not read is damaged, not held by another program: say so, naming it.
    if (no == 0 && neden) *neden = bozuk ? BOZUK_HAVUZ.arg(altyapi::firmadaki_yol(_havuz_yolu(dizin))) : yazim_cumlesi();
    return no;
}

int kayitlari_sil(const QString& firma, const QList<int>& nolar) {
    const QString dizin = _dizin(firma);
    QList<Json> silinen, kalan;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        const QSet<long long> istenen = [&] {
            QSet<long long> s;
            for (int n : nolar) s.insert(n);
            return s;
        }();
        for (const Json& k : _havuz_oku(dizin)) {
            const auto n = _no(k);
            (n && istenen.contains(*n) ? silinen : kalan).append(k);
        }
        if (silinen.isEmpty()) return 0;
        if (!_havuz_yaz(dizin, kalan)) return 0;
    } catch (const CumleliHata& e) {
        _log().warning(QStringLiteral("Serbest fiş kayıtları silinemedi (%1): %2").arg(firma, e.cumle().trimmed()));
        return 0;
    }
    QSet<QString> kullanilan, islenen;
    for (const Json& k : kalan) kullanilan.insert(_metin(k, "belge"));
    for (const Json& k : silinen) {
        const QString belge = _metin(k, "belge");
        if (belge.isEmpty() || kullanilan.contains(belge) || islenen.contains(belge)) continue;
        islenen.insert(belge);
        const QString yol = _kopya_yolu(dizin, belge);
        if (yol.isEmpty()) {
            _log().warning(QStringLiteral("Serbest fiş belgesi firma klasörü dışında, silinmedi: %1").arg(belge));
            continue;
        }
        QFile f(yol);
        if (!f.exists() && !QFileInfo(yol).isSymLink()) continue;
        if (!f.remove())
            _log().warning(QStringLiteral("Serbest fiş belgesi silinemedi (%1): %2").arg(belge, altyapi::dosya_nedeni(f)));
    }
    return static_cast<int>(silinen.size());
}

namespace {

// The seller by which two documents differ: its tax number, else its folded title.
std::pair<QString, QString> _satici_kimligi(const Json& k) {
    return {_metin(k, "vkn").trimmed(), fatura_akis::_unvan_katli(_metin(k, "satici"))};
}

// Two documents' sellers are two when both carry a tax number and they differ, or, without
// one on either side, both carry a title and they differ.
bool _satici_farkli(const std::pair<QString, QString>& a, const std::pair<QString, QString>& b) {
    if (!a.first.isEmpty() && !b.first.isEmpty()) return a.first != b.first;
    return !a.second.isEmpty() && !b.second.isEmpty() && a.second != b.second;
}

} // namespace

bool ayni_belge(const Json& a, const Json& b) {
    if (_satici_farkli(_satici_kimligi(a), _satici_kimligi(b))) return false;
    const QString na = fis_ortak::N(_metin(a, "belge_no").trimmed());
    const QString nb = fis_ortak::N(_metin(b, "belge_no").trimmed());
    const QString ta = _metin(a, "tarih"), tb = _metin(b, "tarih");
    if (!na.isEmpty() && !nb.isEmpty()) return na == nb && ta == tb;
    const double ba = serbest_fis_aktarim::kayit_brut(a);
    // Both grosses are whole kuruş: "less than 0.01 apart" is the same kuruş.
    return !ta.isEmpty() && ta == tb && ba > 0 && altyapi::kurus(ba) == altyapi::kurus(serbest_fis_aktarim::kayit_brut(b));
}

QStringList dogrula(const Json& kayit) {
    QStringList l;
    // The list's cells that held no one number, named, until the record is corrected.
    if (const Json& o = fis_ortak::json_al(kayit, "okunamayan"); o.is_array())
        for (const Json& m : o)
            if (m.is_string()) l << qs(m.get<std::string>()) + QStringLiteral(" — kayda çift tıklayıp tutarı girin.");
    // What the list says that holds the document back: a status not known, a currency without
    // its rate, withheld VAT, a rate the law did not have.
    if (const Json& o = fis_ortak::json_al(kayit, "liste_sorunlari"); o.is_array())
        for (const Json& m : o)
            if (m.is_string()) l << qs(m.get<std::string>());
    // Withheld VAT is booked on the VAT lines it was withheld of: a document whose VAT is not
    // split, or whose VAT is less than the withheld VAT, cannot carry it.
    if (const double tevkif = serbest_fis_aktarim::tevkif_tutari(kayit); tevkif > 0) {
        bool ayri = true;
        if (kayit.is_object())
            if (const auto it = kayit.find("kdv_ayristir"); it != kayit.end() && it->is_boolean()) ayri = it->get<bool>();
        const auto [satirlar, bolme] = serbest_fis_aktarim::kayit_satirlari(kayit);
        altyapi::KurusToplami kdv;
        for (const auto& s : satirlar) kdv += s.kdv;
        const QString pay = serbest_fis_aktarim::tevkif_payi(kayit);
        const QString ne = QStringLiteral("%1tevkif edilen KDV %2 TL").arg(pay.isEmpty() ? QString() : pay + QStringLiteral(": "),
                                                                         altyapi::para(tevkif));
        if (!ayri)
            l << QStringLiteral("Belgede KDV tevkifatı var (%1) ama KDV'si ayrıştırılmıyor — tevkifat KDV satırından düşülür; "
                                "kayda çift tıklayıp KDV kırılımını girin.")
                     .arg(ne);
        else if (bolme.isEmpty() && altyapi::kurus(tevkif) > kdv.kurus())
            l << QStringLiteral("Belgede KDV tevkifatı var (%1) ama belgenin KDV'si %2 TL — tevkif edilen KDV KDV'yi aşamaz; kayda "
                                "çift tıklayıp tutarları belgeden girin.")
                     .arg(ne, altyapi::para(kdv.tl()));
    }
    if (_metin(kayit, "tarih").left(10).trimmed().isEmpty()) l << QStringLiteral("Tarih okunamadı — belge tarihini girin.");
    const double brut = serbest_fis_aktarim::kayit_brut(kayit);
    // A total typed as no number is named as typed, never as 0,00.
    if (const QString s = serbest_fis_aktarim::okunmaz_brut_sorunu(kayit); !s.isEmpty()) l << s;
    else if (brut <= 0) l << QStringLiteral("Tutar okunamadı (0,00) — belge toplamını girin.");
    bool ayristir = true;
    if (kayit.is_object())
        if (const auto it = kayit.find("kdv_ayristir"); it != kayit.end() && it->is_boolean()) ayristir = it->get<bool>();
    if (ayristir && brut > 0) l << serbest_fis_aktarim::kayit_satirlari(kayit).second;
    return l;
}

QPair<QString, int> kayit_dus(const QString& firma, const Json& kayit) {
    return kayitlari_dus(firma, {kayit}).value(0, {QStringLiteral("eklendi"), 0});
}

namespace {

QString _dizin_anahtari(const QString& a, const QString& b) { return a + QChar(0x1f) + b; }

} // namespace

std::pair<long long, long long> belge_rakamlari(const Json& kayit) {
    double kdv = 0;
    if (const Json& l = fis_ortak::json_al(kayit, "kdv"); l.is_array())
        for (const Json& e : l) kdv += _sayi(fis_ortak::json_al(e, "kdv")).value_or(0);
    return {altyapi::kurus(serbest_fis_aktarim::kayit_brut(kayit)), altyapi::kurus(kdv)};
}

void BelgeDizini::ekle(const Json& kayit, int no) {
    const auto [brut, kdv] = belge_rakamlari(kayit);
    const Yer yer{sira_++, no, _satici_kimligi(kayit), brut, kdv};
    const QString n = fis_ortak::N(_metin(kayit, "belge_no").trimmed()), t = _metin(kayit, "tarih");
    if (!n.isEmpty()) numarali_[_dizin_anahtari(n, t)] << yer;
    const double b = serbest_fis_aktarim::kayit_brut(kayit);
    if (t.isEmpty() || b <= 0) return;
    const QString k = _dizin_anahtari(t, QString::number(altyapi::kurus(b)));
    brut_[k] << yer;
    if (n.isEmpty()) numarasiz_brut_[k] << yer;
}

QList<BelgeDizini::Yer> BelgeDizini::hepsi(const Json& kayit) const {
    const QString n = fis_ortak::N(_metin(kayit, "belge_no").trimmed()), t = _metin(kayit, "tarih");
    const QString k = _dizin_anahtari(t, QString::number(altyapi::kurus(serbest_fis_aktarim::kayit_brut(kayit))));
    const auto satici = _satici_kimligi(kayit);
    QList<Yer> l;
    const auto topla = [&](const QHash<QString, QList<Yer>>& h, const QString& a) {
        const auto it = h.constFind(a);
        if (it == h.constEnd()) return;
        for (const Yer& y : *it)
            if (!_satici_farkli(y.satici, satici)) l << y;
    };
    // Two numbered records are one document by number and date, any other pair by date and gross.
    if (!n.isEmpty()) {
        topla(numarali_, _dizin_anahtari(n, t));
        if (!t.isEmpty()) topla(numarasiz_brut_, k);
    } else if (!t.isEmpty()) {
        topla(brut_, k);
    }
    std::sort(l.begin(), l.end(), [](const Yer& a, const Yer& b) { return a.sira < b.sira; });
    return l;
}

std::optional<std::pair<qsizetype, int>> BelgeDizini::bul(const Json& kayit) const {
    const QList<Yer> l = hepsi(kayit);
    if (l.isEmpty()) return std::nullopt;
    return std::pair{l.first().sira, l.first().no};
}

namespace {

QString _tarih_tr(const QString& iso) {
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : iso;
}

// The document as the user finds it in the table: its number (or seller) and date.
QString _belge_adi(const Json& k) {
    const QString no = _metin(k, "belge_no").trimmed(), satici = _metin(k, "satici").trimmed(), t = _metin(k, "tarih");
    QStringList p;
    if (!no.isEmpty()) p << no;
    else if (!satici.isEmpty()) p << satici;
    if (!t.isEmpty()) p << _tarih_tr(t);
    return p.isEmpty() ? QStringLiteral("Belge") : p.join(QStringLiteral(" · "));
}

QString _rakam_metni(long long brut, long long kdv) {
    QString m = altyapi::para(double(brut) / 100.0) + QStringLiteral(" TL");
    if (kdv) m += QStringLiteral(" (KDV %1)").arg(altyapi::para(double(kdv) / 100.0));
    return m;
}

// The record held back: its sentence stays among the list's findings until the user corrects
// or confirms it, and the record waits as a draft.
Json _bekletilen(const Json& kayit, const QString& cumle) {
    Json k = kayit.is_object() ? kayit : Json::object();
    Json& l = k["liste_sorunlari"];
    if (!l.is_array()) l = Json::array();
    l.push_back(_s(cumle));
    Json& s = k["sorunlar"];
    if (!s.is_array()) s = Json::array();
    s.push_back(_s(cumle));
    k["durum"] = _s(TASLAK);
    return k;
}

} // namespace

QList<QPair<QString, int>> _toplu_dus(QList<Json> havuz, const QList<Json>& kayitlar, long long son_no,
                                      const std::function<std::optional<long long>(const Json&)>& no_al,
                                      const std::function<Json(const Json&, long long)>& yeni,
                                      const std::function<bool(const QList<Json>&)>& yaz, QStringList* cumleler) {
    BelgeDizini dizin;
    for (const Json& k : std::as_const(havuz)) dizin.ekle(k, static_cast<int>(no_al(k).value_or(0)));
    const qsizetype eski = havuz.size();
    QList<QPair<QString, int>> sonuc;
    QStringList neden;
    for (const Json& k : kayitlar) {
        const QList<BelgeDizini::Yer> yerler = dizin.hepsi(k);
        const auto [brut, kdv] = belge_rakamlari(k);
        const auto esit = [&](const BelgeDizini::Yer& y) { return y.brut_kurus == brut && y.kdv_kurus == kdv; };
        // The same document with the same figures on file: a duplicate, whichever reading brought it.
        const auto dosyada = std::find_if(yerler.cbegin(), yerler.cend(), [&](const auto& y) { return y.sira < eski && esit(y); });
        if (dosyada != yerler.cend()) {
            sonuc.append({QStringLiteral("mukerrer"), dosyada->no});
            neden << QString();
            continue;
        }
        QString tur = QStringLiteral("eklendi"), cumle;
        if (const auto ayni = std::find_if(yerler.cbegin(), yerler.cend(), esit); ayni != yerler.cend()) {
            // Only rows of this reading carry these figures: one list gives the row twice.
            tur = QStringLiteral("cift_satir");
            cumle = QStringLiteral("%1: listede aynı tutarla (%2) iki kez var — çift satır olabilir; ikisi de ayrı belgeyse "
                                   "kayda çift tıklayıp onaylayın, değilse bu kaydı (no %3) silin.")
                        .arg(_belge_adi(k), _rakam_metni(brut, kdv), QString::number(son_no + 1));
        } else if (!yerler.isEmpty()) {
            // Other figures for the document: the later word is a correction, held back naming both.
            const BelgeDizini::Yer& y = yerler.first();
            const Json& onceki = havuz[y.sira];
            tur = QStringLiteral("duzeltme");
            cumle = QStringLiteral("%1: %2 no'lu kayıtta %3, bu okumada %4 — düzeltme mi? Doğru tutarı kayda çift tıklayıp "
                                   "onaylayın, yanlış olan kaydı silin.")
                        .arg(_belge_adi(k), QString::number(y.no), _rakam_metni(y.brut_kurus, y.kdv_kurus), _rakam_metni(brut, kdv));
            if (y.sira < eski && !aktif_mi(onceki))
                cumle += QStringLiteral(" %1 no'lu kayıt fişe girdi: o fişteki kaydı Velon'da düzeltin.").arg(y.no);
            // The earlier record not yet in a voucher waits too: until the user says which
            // figures hold, neither is booked.
            else if (aktif_mi(onceki))
                havuz[y.sira] = _bekletilen(onceki, QStringLiteral("%1: %2 no'lu kayıt aynı belgeyi %3 veriyor — düzeltme mi? Doğru "
                                                                   "tutarı onaylayın, yanlış olan kaydı silin.")
                                                        .arg(_belge_adi(onceki), QString::number(son_no + 1), _rakam_metni(brut, kdv)));
        }
        const long long no = ++son_no;
        havuz.append(yeni(cumle.isEmpty() ? k : _bekletilen(k, cumle), no));
        dizin.ekle(havuz.last(), static_cast<int>(no));
        sonuc.append({tur, static_cast<int>(no)});
        neden << cumle;
    }
    if (cumleler) *cumleler = neden;
    if (havuz.size() == eski || yaz(havuz)) return sonuc;
    for (auto& [tur, no] : sonuc)
        if (tur != u"mukerrer") tur = QStringLiteral("eklendi"), no = 0;
    return sonuc;
}

QList<QPair<QString, int>> kayitlari_dus(const QString& firma, const QList<Json>& kayitlar, QStringList* cumleler) {
    const QString dizin = _dizin(firma);
    sema::yazim_nedeni_ayarla({});
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        const QList<Json> havuz = _havuz_oku(dizin);
        return _toplu_dus(havuz, kayitlar, _son_no(dizin, havuz), _no, _yeni_kayit,
                          [&](const QList<Json>& l) { return _havuz_yaz(dizin, l); }, cumleler);
    } catch (const CumleliHata& e) {
        _log().warning(QStringLiteral("Serbest fiş kayıtları eklenemedi (%1): %2").arg(firma, e.cumle().trimmed()));
        return QList<QPair<QString, int>>(kayitlar.size(), {QStringLiteral("eklendi"), 0});
    }
}

namespace {

// A file of `klasor` with exactly the bytes of `kaynak`, if there is one (its name).
QString _ayni_icerik(const QString& klasor, const QString& kaynak) {
    const qint64 boyut = QFileInfo(kaynak).size();
    QByteArray icerik;
    bool okundu = false;
    const QFileInfoList adaylar = QDir(klasor).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& a : adaylar) {
        if (a.size() != boyut) continue;
        if (!okundu) {
            QFile f(kaynak);
            if (!f.open(QIODevice::ReadOnly)) return {};
            icerik = f.readAll();
            okundu = true;
        }
        QFile f(a.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly) && f.readAll() == icerik) return a.fileName();
    }
    return {};
}

} // namespace

QString _bos_belge_cumlesi(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};  // the copy says why it cannot be read
    return arsiv_acici::bos_icerik_cumlesi(f.size(), f.read(arsiv_acici::BOS_BAS_BAYT));
}

QString _girdi_kopyala(const QString& dizin, const QString& alt, const QString& kaynak, bool* yeni) {
    if (yeni) *yeni = false;
    const QString klasor = QDir(dizin).filePath(alt);
    // The company must be there and its input folder inside it.
    std::optional<firma::FirmaYazimi> yazim;
    try {
        yazim.emplace(dizin);
        yazim->icerde(klasor);
    } catch (const CumleliHata& e) {
        throw KopyaHatasi(e.cumle());
    }
    if (const QString neden = altyapi::klasor_olustur(klasor); !neden.isEmpty()) throw KopyaHatasi(neden);
    const QFileInfo fi(kaynak);
    const QString goreli_on = alt + u'/';
    const QString kanonik = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!kanonik.isEmpty() && _ayni_yol(kanonik, QFileInfo(klasor).canonicalFilePath())) return goreli_on + fi.fileName();
    if (!fi.isFile()) throw KopyaHatasi(altyapi::dosya_nedeni(QStringLiteral("No such file or directory")));
    // The same document read again is the copy it has already.
    if (const QString var = _ayni_icerik(klasor, kaynak); !var.isEmpty()) return goreli_on + var;
    QString kok = fi.completeBaseName().left(60);
    while (!kok.isEmpty() && (kok.front() == u'.' || kok.front().isSpace())) kok.remove(0, 1);  // never hidden
    const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QString uzanti = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix().toLower();
    const QDir d(klasor);
    for (int n = 1;; ++n) {
        const QString ad = beyanname_takip::_guvenli(
            n == 1 ? QStringLiteral("%1 %2%3").arg(kok, damga, uzanti)
                   : QStringLiteral("%1 %2_%3%4").arg(kok, damga, QString::number(n), uzanti));
        const QString hedef = d.filePath(ad);
        if (QFileInfo::exists(hedef) || QFileInfo(hedef).isSymLink()) continue;
        if (const QString neden = altyapi::dosya_kopyala(kaynak, hedef); !neden.isEmpty()) {
            if (QFileInfo::exists(hedef)) continue;  // taken meanwhile
            throw KopyaHatasi(neden);
        }
        QFile kopya(hedef);
        if (kopya.open(QIODevice::ReadWrite)) {
            kopya.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
            kopya.setFileTime(fi.lastRead(), QFileDevice::FileAccessTime);
        }
        if (yeni) *yeni = true;
        return goreli_on + ad;
    }
}

QString belge_kaydet(const QString& firma, const QString& kaynak) {
    return _girdi_kopyala(_dizin(firma), serbest_fis_aktarim::GIRDI_KLASORU, kaynak);
}

QString belge_yolu(const QString& firma, const Json& kayit) {
    const QString yol = _kopya_yolu(_dizin(firma), _metin(kayit, "belge"));
    return altyapi::girdi_turu(yol) == altyapi::GirdiTuru::Dosya ? yol : QString();
}

// ---- Reading ------------------------------------------------------------------------------

Json _yz_kayit_cevir(const Json& belge, const QString& belge_yolu, const QString& kaynak_dosya) {
    const Json b = belge.is_object() ? belge : Json::object();
    auto al = [&](const char* a) -> Json {
        const auto it = b.find(a);
        return it == b.end() ? Json() : *it;
    };
    Json kdv = Json::array();
    if (const Json l = al("kdv"); l.is_array()) {
        for (const Json& e : l) {
            if (!e.is_object()) continue;
            const Json ko = e.contains("kdv") ? e["kdv"] : Json();
            Json g = Json::object();
            if (const auto o = _sayi(e.contains("oran") ? e["oran"] : Json())) {
                g["oran"] = altyapi::yuvarla2(*o);
            } else {
                const bool bos = ko.is_null() || (ko.is_string() && qs(ko.get<std::string>()).trimmed().isEmpty()) ||
                                 (_sayi(ko) && *_sayi(ko) == 0);
                if (bos) continue;
                g["oran"] = 0.0;  // the engine then reports a VAT without a rate
            }
            if (const auto v = _sayi(ko)) g["kdv"] = altyapi::yuvarla2(*v);
            if (const auto v = _sayi(e.contains("net") ? e["net"] : Json())) g["net"] = altyapi::yuvarla2(*v);
            kdv.push_back(std::move(g));
        }
    }
    const auto toplam = _sayi(al("toplam"));
    const double brut = toplam && *toplam != 0 ? altyapi::yuvarla2(*toplam) : 0.0;
    QString tur = al("tur").is_string() ? qs(al("tur").get<std::string>()) : QString();
    if (!yz_okuma::BELGE_TURLERI.contains(tur)) tur = QStringLiteral("diger");
    const Json t = al("tarih");
    const QString tarih =
        t.is_string() ? fatura_excel::tarih_coz(HucreDegeri::metin(qs(t.get<std::string>()).trimmed())) : QString();
    auto yazi = [&](const char* a) {
        const Json v = al(a);
        if (v.is_string()) return qs(v.get<std::string>());
        if (v.is_number()) return QString::fromStdString(v.dump());
        return QString();
    };
    const bool makbuz = tur == u"tahsilat" || tur == u"tediye";

    Json k = Json::object();
    k["tur"] = _s(tur);
    k["tarih"] = _s(tarih);
    k["belge_no"] = _s(_kes(yazi("belge_no").trimmed(), 40));
    k["satici"] = _s(_kes(yazi("satici").trimmed(), 120));
    k["vkn"] = _s(_vkn(al("vkn")));
    k["brut"] = brut;
    k["kdv"] = kdv;
    k["kdv_ayristir"] = !kdv.empty() && !makbuz;
    k["yon"] = tur == u"tahsilat" ? "gelir" : "gider";
    k["kaynak"] = "belge";
    k["belge"] = _s(belge_yolu);
    k["kaynak_dosya"] = _s(kaynak_dosya);
    k["durum"] = _s(TASLAK);
    k["guven"] = _s(yazi("guven"));
    k["notu"] = _s(_kes(yazi("notu"), 300));
    return k;
}

namespace {

const QString BASLIK_YOK = QStringLiteral(
    "Excel listesinde başlık satırı bulunamadı.\nListede en az TARİH ve TOPLAM (ya da TUTAR) sütunları olmalı (isteğe "
    "bağlı: AÇIKLAMA/SATICI · BELGE NO · VKN · KDV · KDV %1 · KDV %10 · KDV %20 · MATRAH %20). İlk 20 satırda bu "
    "başlıklar aranır.");

bool _icerir(const QString& m, std::initializer_list<const char*> l) {
    return std::any_of(l.begin(), l.end(), [&](const char* p) { return m.contains(QLatin1String(p)); });
}

// The cell as the free-voucher rule readers take it.
Json _hucre_json(const HucreDegeri& h) {
    if (h.sayi_mi()) return h.sayi();
    return _s(fatura_excel::_metin(h));
}

struct ListeSutunlari {
    int tarih = -1, tutar = -1, oran = -1, kdv = -1, net = -1, vkn = -1, satici = -1, tur = -1, belge_no = -1;
    // The document's status, its currency and rate, the withheld VAT (an amount or a share:
    // "5/10", "%50") and the payable beside the gross when the list gives both.
    int durum = -1, para = -1, kur = -1, tevkifat = -1, odenecek = -1;
    std::vector<std::pair<double, int>> kdv_oranli, matrah_oranli;  // (rate, column)
    QStringList basliklar;                                           // the header's titles
};

// The list's columns by the invoice lists' role words (`fatura_akis::sutun_rolu_tahmin`): the
// base ("Mal Hizmet Toplam Tutarı", "KDV Hariç Tutar", "Matrah %20"), the VAT per rate or in one
// column ("Hesaplanan KDV"), the payable total ("Ödenecek Tutar" before "Vergiler Dahil Toplam
// Tutar" before "Toplam"); a rate column ("KDV Oranı") gives the row's rate, never an amount.
ListeSutunlari _sutunlar(const fatura_excel::Satir& satir) {
    ListeSutunlari s;
    QStringList& basliklar = s.basliklar;
    QStringList katli;
    QList<QString> roller;
    for (size_t i = 0; i < satir.size(); ++i) {
        basliklar << fatura_excel::_metin(satir[i]);
        katli << altyapi::baslik_katla(basliklar.last());
        roller << fatura_akis::sutun_rolu_tahmin(basliklar.last()).first;
    }
    for (int i = 0; i < katli.size(); ++i) {
        if (s.tarih < 0 && katli[i].contains(QLatin1String("TARIH")) && !katli[i].contains(QLatin1String("VALOR"))) s.tarih = i;
    }
    const bool tevkifatli = std::any_of(katli.cbegin(), katli.cend(), [](const QString& k) { return k.contains(QLatin1String("TEVKIF")); });
    auto tutar_ara = [&](std::initializer_list<const char*> l) {
        for (int i = 0; i < katli.size(); ++i)
            if (_icerir(katli[i], l) && !_icerir(katli[i], {"KDV", "MATRAH", "ORAN", "TEVKIF"}) && roller[i] != QLatin1String("matrah") &&
                !fatura_akis::oran_basligi_mi(basliklar[i]))
                return i;
        return -1;
    };
    auto odenecek_ara = [&](std::initializer_list<const char*> l) {
        for (int i = 0; i < katli.size(); ++i)
            if (roller[i] == QLatin1String("odenecek") && _icerir(katli[i], l)) return i;
        return -1;
    };
    // Beside withheld VAT the document's total is its gross; the payable is that less the
    // withheld VAT, and proves it.
    static const std::initializer_list<const char*> brut_sozleri{"VERGILER DAHIL", "KDV DAHIL", "GENEL TOPLAM", "FATURA TOPLAM",
                                                                 "TOPLAM TUTAR"};
    if (tevkifatli) s.tutar = odenecek_ara(brut_sozleri);
    if (s.tutar < 0) s.tutar = odenecek_ara({"ODENECEK"});
    if (s.tutar < 0) s.tutar = odenecek_ara(brut_sozleri);
    if (s.tutar < 0) s.tutar = tutar_ara({"TOPLAM", "ODENECEK"});
    if (s.tutar < 0) s.tutar = tutar_ara({"TUTAR"});
    if (s.tarih < 0 || s.tutar < 0) return s;
    for (int i = 0; i < katli.size(); ++i) {
        const QString& k = katli[i];
        if (i == s.tarih || i == s.tutar || k.isEmpty()) continue;
        const auto oran = fatura_excel::oran_ayikla(basliklar[i]);
        auto tek = [&](int& yer) {
            if (yer < 0) yer = i;
        };
        static const QRegularExpression kur(QStringLiteral("\\bKURU?\\b"));
        static const QRegularExpression cins(QStringLiteral("\\b(PARA BIRIMI|DOVIZ CINSI|DOVIZ TURU|DOVIZ|CURRENCY)\\b"));
        if (k.contains(QLatin1String("TEVKIF"))) tek(s.tevkifat);
        else if (fatura_akis::durum_basligi_mi(basliklar[i])) tek(s.durum);
        else if (kur.match(k).hasMatch()) tek(s.kur);
        else if (cins.match(k).hasMatch() && !k.contains(QLatin1String("TUTAR"))) tek(s.para);
        else if (roller[i] == QLatin1String("odenecek") && k.contains(QLatin1String("ODENECEK"))) tek(s.odenecek);
        else if (roller[i] == QLatin1String("matrah")) {
            if (oran && *oran > 0) s.matrah_oranli.emplace_back(*oran, i);
            else if (!oran) tek(s.net);
        } else if (k.contains(QLatin1String("KDV")) && fatura_akis::oran_basligi_mi(basliklar[i])) tek(s.oran);
        else if (roller[i] == QLatin1String("odenecek")) continue;  // another total of the same document
        else if (k.contains(QLatin1String("KDV")) && oran) s.kdv_oranli.emplace_back(*oran, i);
        else if (k.startsWith(QLatin1String("KDV")) || _icerir(k, {"KDV TUTAR", "HESAPLANAN KDV"})) tek(s.kdv);
        else if (_icerir(k, {"VKN", "TCKN", "VERGI NO", "VERGI KIMLIK", "TC KIMLIK"})) tek(s.vkn);
        else if (_icerir(k, {"ACIKLAMA", "UNVAN", "SATICI", "FIRMA", "CARI"})) tek(s.satici);
        else if (k.contains(QLatin1String("BELGE")) && _icerir(k, {"TUR", "TIP"})) tek(s.tur);
        else if (_icerir(k, {"BELGE", "FIS NO", "FATURA NO", "EVRAK"})) tek(s.belge_no);
    }
    return s;
}

// The header row among the first 20 rows and its columns; -1 without one.
std::pair<int, ListeSutunlari> _baslik_bul(const fatura_excel::Satirlar& satirlar) {
    for (int r = 0; r < std::min<int>(20, int(satirlar.size())); ++r) {
        ListeSutunlari s = _sutunlar(satirlar[size_t(r)]);
        if (s.tarih >= 0 && s.tutar >= 0) return {r, s};
    }
    return {-1, {}};
}

// The rows of the list's sheet: the sheet the workbook was saved on, XLSX or legacy, when it
// holds the header, else the first other sheet that does; the file opened by what its first
// bytes say it is. Nothing when no sheet holds a header, with the sheets searched in `aranan`;
// rows past the limit are left out and `kesik` says so.
std::optional<fatura_excel::Satirlar> _liste_satirlari(const QString& yol, QString& aranan, bool& kesik) {
    const auto baslikli = [](const altyapi::XlsxSayfa& s) { return _baslik_bul(s.satirlar).first >= 0; };
    auto k = altyapi::DisKitap::ac(yol);
    if (!k) throw MotorHatasi(QStringLiteral("Excel listesi okunamadı: %1").arg(k.hata().cumle()));
    std::optional<altyapi::XlsxSayfa> sayfa;
    // The sheet rule starts a legacy workbook at its first sheet: one saved on another sheet
    // that holds a list is read there, as an XLSX workbook is.
    if (const altyapi::XlsKitap* x = k->xls(); x && x->etkin_sayfa() > 0 && x->etkin_sayfa() < k->sayfa_adlari().size())
        if (auto s = k->sayfa(x->etkin_sayfa()); s && baslikli(*s)) sayfa = std::move(*s);
    if (!sayfa) {
        auto b = altyapi::baslikli_sayfa(*k, baslikli);
        if (!b) throw MotorHatasi(QStringLiteral("Excel listesi okunamadı: %1").arg(b.hata().cumle()));
        if (!b->sayfa) {
            aranan = b->aranan_sayfalar();
            return std::nullopt;
        }
        sayfa = std::move(b->sayfa);
    }
    kesik = false;
    return std::move(sayfa->satirlar);
}

// A list keeps at most AZAMI_SATIR documents below its header: the titles above it and the blank
// rows among them count as none. True when documents were left out.
bool _belgeye_kes(fatura_excel::Satirlar& satirlar, int baslik) {
    if (baslik < 0) return false;
    const auto bos = [](const fatura_excel::Satir& s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (const HucreDegeri& h = s[i]; !h.bos_mu() && !(h.metin_mi() && h.metin().trimmed().isEmpty())) return false;
        return true;
    };
    int belge = 0;
    for (size_t r = size_t(baslik) + 1; r < satirlar.size(); ++r) {
        if (bos(satirlar[r])) continue;
        if (++belge > fatura_excel::AZAMI_SATIR) {
            satirlar.resize(r);
            return true;
        }
    }
    return false;
}

HucreDegeri _hucre(const fatura_excel::Satir& satir, int i) {
    if (i < 0 || size_t(i) >= satir.size()) return {};
    return satir[size_t(i)];
}

// The list's table: its rows, the header row and its columns.
struct ListeTablosu {
    fatura_excel::Satirlar satirlar;
    int baslik = -1;
    ListeSutunlari s;
    bool kesik = false;
};

ListeTablosu _liste_tablosu(const QString& yol) {
    std::optional<fatura_excel::Satirlar> okunan;
    QString aranan;
    ListeTablosu t;
    try {
        okunan = _liste_satirlari(yol, aranan, t.kesik);
    } catch (const MotorHatasi&) {
        throw;
    } catch (...) {
        throw MotorHatasi(QStringLiteral("Excel listesi okunamadı: %1").arg(hata_metni::kullanici_cumlesi(std::current_exception(), yol)));
    }
    // With several sheets and none holding the list, the sentence names the sheets searched.
    if (!okunan) throw MotorHatasi(aranan.contains(u',') ? BASLIK_YOK + QStringLiteral(" (%1)").arg(aranan) : BASLIK_YOK);
    t.satirlar = std::move(*okunan);
    std::tie(t.baslik, t.s) = _baslik_bul(t.satirlar);
    t.kesik = _belgeye_kes(t.satirlar, t.baslik) || t.kesik;
    return t;
}

// The decimal separator of each amount column, from all its cells below the header.
struct ListeAyraclari {
    QString tutar, kdv, net, kur, tevkifat, odenecek;
    std::vector<QString> kdv_oranli, matrah_oranli;
};

ListeAyraclari _ayraclar(const ListeTablosu& t) {
    auto ayrac = [&](int sutun) {
        QList<HucreDegeri> l;
        for (size_t r = size_t(t.baslik) + 1; r < t.satirlar.size(); ++r) l << _hucre(t.satirlar[r], sutun);
        return fatura_excel::sutun_ayraci(l);
    };
    ListeAyraclari a;
    a.tutar = ayrac(t.s.tutar);
    a.kdv = t.s.kdv >= 0 ? ayrac(t.s.kdv) : fatura_excel::AYRAC_TR;
    a.net = t.s.net >= 0 ? ayrac(t.s.net) : fatura_excel::AYRAC_TR;
    a.kur = t.s.kur >= 0 ? ayrac(t.s.kur) : fatura_excel::AYRAC_TR;
    a.tevkifat = t.s.tevkifat >= 0 ? ayrac(t.s.tevkifat) : fatura_excel::AYRAC_TR;
    a.odenecek = t.s.odenecek >= 0 ? ayrac(t.s.odenecek) : fatura_excel::AYRAC_TR;
    for (const auto& [o, i] : t.s.kdv_oranli) a.kdv_oranli.push_back(ayrac(i));
    for (const auto& [o, i] : t.s.matrah_oranli) a.matrah_oranli.push_back(ayrac(i));
    return a;
}

// The amount cells of one row: each one number or the record's problem naming the cell. A
// currency written in a cell is the row's currency (`cinsler`).
struct SatirSayilari {
    const fatura_excel::Satir& satir;
    const QStringList& basliklar;
    int satir_no;
    QStringList okunamayan;
    QSet<QString> cinsler;

    std::optional<double> operator()(int sutun, const QString& ayraci) {
        if (sutun < 0) return std::nullopt;
        const HucreDegeri h = _hucre(satir, sutun);
        const auto v = fatura_excel::sayi_coz(h, ayraci);
        const QString m = fatura_excel::_metin(h);
        if (const QString kod = fatura_excel::para_kodu(h); !kod.isEmpty()) cinsler.insert(kod);
        if (!v && !m.isEmpty())
            okunamayan << QStringLiteral("'%1' okunamadı (%2. satır): %3").arg(basliklar.value(sutun), QString::number(satir_no), m);
        return v;
    }
};

const QList<double>& _yasal_oranlar() {
    static const QList<double> l{1.0, 10.0, 20.0};
    return l;
}

// The VAT entries of the per-rate columns: (rate) → VAT and base of that rate.
Json _oranli_kdv(SatirSayilari& sayi, const ListeSutunlari& s, const ListeAyraclari& a) {
    std::map<double, std::pair<std::optional<double>, std::optional<double>>> oranlar;
    for (size_t j = 0; j < s.kdv_oranli.size(); ++j) {
        const auto v = sayi(s.kdv_oranli[j].second, a.kdv_oranli[j]);
        if (v && *v != 0) oranlar[altyapi::yuvarla2(s.kdv_oranli[j].first)].first = altyapi::yuvarla2(std::abs(*v));
    }
    for (size_t j = 0; j < s.matrah_oranli.size(); ++j) {
        const double o = s.matrah_oranli[j].first;
        const auto v = sayi(s.matrah_oranli[j].second, a.matrah_oranli[j]);
        if (v && *v != 0 && o > 0) oranlar[altyapi::yuvarla2(o)].second = altyapi::yuvarla2(std::abs(*v));
    }
    Json kdv = Json::array();
    for (const auto& [o, d] : oranlar) {
        Json e = Json::object();
        e["oran"] = o;
        if (d.first) e["kdv"] = *d.first;
        if (d.second) e["net"] = *d.second;
        kdv.push_back(std::move(e));
    }
    return kdv;
}

// The entry of one VAT column: at the row's rate column, else the rate VAT ÷ base proves
// within a kuruş, else the rate the gross gives.
std::optional<Json> _tek_kdv(const ListeSutunlari& s, const fatura_excel::Satir& satir, double kdv_tutari,
                             const std::optional<double>& net, const std::optional<double>& tutar) {
    if (kdv_tutari == 0) return std::nullopt;
    const double k = altyapi::yuvarla2(std::abs(kdv_tutari));
    const bool net_var = net && *net != 0;
    std::optional<double> oran;
    if (s.oran >= 0) oran = serbest_fis_aktarim::oran_coz(_hucre_json(_hucre(satir, s.oran)));
    if (!oran && net_var)
        for (double y : _yasal_oranlar())
            if (std::abs(altyapi::yuvarla2(std::abs(*net) * y / 100.0) - k) <= 0.01 + 1e-9) {
                oran = y;
                break;
            }
    if (!oran && !net_var) oran = z_akis::oran_turet(std::abs(tutar.value_or(0.0)), k, _yasal_oranlar());
    Json e = Json::object();
    e["oran"] = altyapi::yuvarla2(oran.value_or(0.0));
    e["kdv"] = k;
    if (net_var) e["net"] = altyapi::yuvarla2(std::abs(*net));
    return e;
}

// A rate column beside the gross and no VAT column: the VAT is gross × rate ÷ (100 + rate).
std::optional<Json> _brutten_kdv(const ListeSutunlari& s, const fatura_excel::Satir& satir, const std::optional<double>& tutar) {
    if (s.oran < 0 || !tutar || *tutar == 0) return std::nullopt;
    const std::optional<double> oran = serbest_fis_aktarim::oran_coz(_hucre_json(_hucre(satir, s.oran)));
    if (!oran || *oran <= 0) return std::nullopt;
    Json e = Json::object();
    e["oran"] = altyapi::yuvarla2(*oran);
    e["kdv"] = altyapi::yuvarla2(std::abs(*tutar) * *oran / (100.0 + *oran));
    return e;
}

// A type column naming a return ("İade Faturası"): a return whatever the sign of its figures.
bool _iade_turu_mu(const ListeSutunlari& s, const fatura_excel::Satir& satir) {
    return s.tur >= 0 && fis_ortak::N(fatura_excel::_metin(_hucre(satir, s.tur))).contains(QLatin1String("IADE"));
}

// The document kind a type column names.
QString _belge_turu(const ListeSutunlari& s, const fatura_excel::Satir& satir) {
    if (s.tur < 0) return QStringLiteral("liste");
    const QString h = fis_ortak::N(fatura_excel::_metin(_hucre(satir, s.tur)));
    if (_icerir(h, {"OKC", "YAZAR"})) return QStringLiteral("okc_fisi");
    if (h.contains(QLatin1String("FATURA"))) return QStringLiteral("fatura");
    if (h.contains(QLatin1String("DEKONT"))) return QStringLiteral("dekont");
    return QStringLiteral("liste");
}

// The records since the list's start or its last total line, and their sum.
struct AraToplam {
    altyapi::KurusToplami toplam;
    int sayi = 0;
    // Every total line checked against the records above it, and what did not match.
    fatura_excel::ToplamDenetimi denetim;
    QStringList uyarilar;
    void sifirla() {
        toplam = {};
        sayi = 0;
        denetim.kes();
    }
    // A line without a number or a party whose amount is the sum of the records since the last
    // total line is a subtotal, dated or not.
    bool toplami_mi(const std::optional<double>& tutar, const QString& belge_no, const QString& satici) const {
        return tutar && belge_no.isEmpty() && satici.isEmpty() && sayi >= 2 && toplam.kurus() != 0 &&
               altyapi::kurus(*tutar) == toplam.kurus();
    }
};


// What the reading says of the list as a whole: the documents a status keeps out, and those
// read in a currency and turned to lira.
struct ListeNotlari {
    QStringList gecersiz;          // "K-2 ('İptal', 3. satır)"
    QMap<QString, int> cevrilen;   // currency → documents turned to lira
    QString kur_basligi;
};

// The VAT rates of the law on a document's day: 1, 8 and 18 % before 10 July 2023, 1, 10 and
// 20 % from then on (and 0 % on both sides).
QList<double> _gunun_oranlari(const QString& tarih) {
    if (tarih.left(10) < QLatin1String("2023-07-10")) return {0.0, 1.0, 8.0, 18.0};
    return {0.0, 1.0, 10.0, 20.0};
}

// Every amount of a record's VAT entries multiplied by the rate, to the kuruş.
void _kdv_cevir(Json& kdv, double kur) {
    for (Json& e : kdv)
        for (const char* a : {"kdv", "net"})
            if (e.contains(a) && e[a].is_number()) e[a] = altyapi::yuvarla2(e[a].get<double>() * kur);
}

// One row below the header as a record; nothing for an empty row, a total or a subtotal, and
// for a document its status keeps out (named in `notlar`).
std::optional<Json> _satir_kaydi(const ListeTablosu& t, const ListeAyraclari& a, size_t r, AraToplam& ara, ListeNotlari& notlar) {
    const fatura_excel::Satir& satir = t.satirlar[r];
    const ListeSutunlari& s = t.s;
    SatirSayilari sayi{satir, s.basliklar, int(r) + 1, {}, {}};
    const QString tarih = fatura_excel::tarih_coz(_hucre(satir, s.tarih));
    if (fatura_excel::_metin(_hucre(satir, s.tutar)).isEmpty() && tarih.isEmpty()) return std::nullopt;
    // A total or subtotal line is no record, with or without a date; its amount is the sum of
    // the records above it since the list's start or a total line.
    if (const QString etiket = fatura_excel::toplam_etiketi(satir); !etiket.isEmpty()) {
        if (const auto v = fatura_excel::sayi_coz(_hucre(satir, s.tutar), a.tutar))
            if (const auto ust = ara.denetim.tutmayan(QString(), *v))
                ara.uyarilar << fatura_excel::toplam_uyarisi(etiket, int(r) + 1, s.basliklar.value(s.tutar), *v, *ust,
                                                             QStringLiteral("belgelerin"));
        ara.sifirla();
        return std::nullopt;
    }
    auto tutar = sayi(s.tutar, a.tutar);
    if (!tutar && tarih.isEmpty()) return std::nullopt;
    QStringList sorunlar;  // the reading's sentences that hold the document back
    const QString satir_adi = QStringLiteral("%1. satır").arg(r + 1);
    if (s.durum >= 0) {
        const QString durum = fatura_excel::_metin(_hucre(satir, s.durum)).trimmed();
        switch (fatura_akis::belge_durumu(durum)) {
        case fatura_akis::BelgeDurumu::Gecersiz: {
            const QString no = fatura_excel::_metin(_hucre(satir, s.belge_no)).trimmed();
            notlar.gecersiz << QStringLiteral("%1('%2', %3)").arg(no.isEmpty() ? QString() : no + u' ', durum, satir_adi);
            return std::nullopt;
        }
        case fatura_akis::BelgeDurumu::Bilinmiyor:
            sorunlar << QStringLiteral("'%1' sütununda '%2' (%3) — bu durum tanınmıyor; belge geçerliyse kayda çift tıklayıp "
                                       "onaylayın, iptal edildiyse silin.")
                            .arg(s.basliklar.value(s.durum), durum, satir_adi);
            break;
        case fatura_akis::BelgeDurumu::Gecerli:
            break;
        }
    }
    Json kdv = _oranli_kdv(sayi, s, a);
    const auto net = sayi(s.net, a.net);
    if (kdv.empty() && s.kdv >= 0)
        if (const auto v = sayi(s.kdv, a.kdv))
            if (auto e = _tek_kdv(s, satir, *v, net, tutar)) kdv.push_back(std::move(*e));
    if (kdv.empty() && s.kdv < 0 && s.net < 0)
        if (auto e = _brutten_kdv(s, satir, tutar)) kdv.push_back(std::move(*e));
    // Withheld VAT: the gross is the payable and the withheld VAT; beside a gross the payable
    // must be that gross less the withheld VAT.
    Json tevkifat;
    if (s.tevkifat >= 0) {
        double kdv_toplami = 0;
        for (const Json& e : kdv)
            if (e.contains("kdv") && e["kdv"].is_number()) kdv_toplami += e["kdv"].get<double>();
        const HucreDegeri h = _hucre(satir, s.tevkifat);
        std::optional<double> tutari;
        QString pay;
        if (const auto p = fatura_akis::tevkifat_orani(s.basliklar.value(s.tevkifat), h)) {
            tutari = altyapi::yuvarla2(kdv_toplami * *p);
            pay = std::abs(*p * 10 - std::round(*p * 10)) < 1e-6 ? QStringLiteral("%1/10").arg(qRound(*p * 10))
                                                                   : QStringLiteral("%%1").arg(altyapi::yuvarla2(*p * 100));
            if (kdv_toplami == 0)
                sorunlar << QStringLiteral("'%1' %2 diyor (%3) ama belgenin KDV'si okunmadı — tevkif edilen KDV hesaplanamadı; "
                                           "kayda çift tıklayıp KDV'yi girin.")
                                .arg(s.basliklar.value(s.tevkifat), fatura_excel::_metin(h).trimmed(), satir_adi);
        } else if (const auto v = sayi(s.tevkifat, a.tevkifat)) {
            tutari = altyapi::yuvarla2(std::abs(*v));
            const double onda = kdv_toplami >= 0.01 ? *tutari / kdv_toplami * 10.0 : 0.0;
            if (onda >= 0.5 && std::abs(onda - std::round(onda)) < 0.05) pay = QStringLiteral("%1/10").arg(qRound(onda));
        }
        if (tutari && *tutari >= 0.005) {
            const auto odenecek = sayi(s.odenecek, a.odenecek);
            const bool odenecek_tutar = altyapi::baslik_katla(s.basliklar.value(s.tutar)).contains(QLatin1String("ODENECEK"));
            if (tutar && odenecek_tutar) tutar = altyapi::yuvarla2(*tutar + *tutari);
            const double brut = tutar.value_or(0.0),
                         odenen = odenecek && !odenecek_tutar ? *odenecek : altyapi::yuvarla2(brut - *tutari);
            if (!odenecek_tutar && odenecek && std::abs(altyapi::yuvarla2(brut - *tutari) - *odenecek) > 0.01 + 1e-9)
                sorunlar << QStringLiteral("'%1' (%2) '%3' %4 − '%5' %6 (%7) tutmuyor (%8) — kayda çift tıklayıp tutarları "
                                           "belgeden girin.")
                                .arg(s.basliklar.value(s.odenecek), altyapi::para(*odenecek), s.basliklar.value(s.tutar),
                                     altyapi::para(brut), s.basliklar.value(s.tevkifat), altyapi::para(*tutari),
                                     altyapi::para(altyapi::yuvarla2(brut - *tutari)), satir_adi);
            tevkifat = Json{{"tutar", *tutari}, {"pay", _s(pay)}, {"odenecek", odenen}};
        }
    }
    // A currency: the column's, else the one written in the cells; a row in two currencies is
    // read in none. Its amounts are turned to lira at the row's rate, or the document waits for
    // its lira figures.
    static const QSet<QString> lira{"TRY", "TL", "YTL", "TRL", "TURK LIRASI", "₺"};
    QString cins;
    if (s.para >= 0)
        if (const QString p = fatura_excel::_metin(_hucre(satir, s.para)).trimmed(); !lira.contains(altyapi::baslik_katla(p))) cins = p.toUpper();
    QSet<QString> cinsler = sayi.cinsler;
    if (!cins.isEmpty()) cinsler.insert(cins);
    if (cinsler.size() > 1) {
        QStringList l(cinsler.cbegin(), cinsler.cend());
        l.sort();
        sorunlar << QStringLiteral("Satırda birden çok para birimi var (%1; %2) — kayda çift tıklayıp lira tutarlarını girin.")
                        .arg(l.join(QStringLiteral(", ")), satir_adi);
        tutar = 0.0;
        kdv = Json::array();
    } else if (cinsler.size() == 1) {
        cins = *cinsler.cbegin();
        const auto kur = sayi(s.kur, a.kur);
        if (kur && *kur > 0) {
            if (tutar) tutar = altyapi::yuvarla2(*tutar * *kur);
            _kdv_cevir(kdv, *kur);
            if (tevkifat.is_object())
                for (const char* f : {"tutar", "odenecek"}) tevkifat[f] = altyapi::yuvarla2(tevkifat[f].get<double>() * *kur);
            ++notlar.cevrilen[cins];
            notlar.kur_basligi = s.basliklar.value(s.kur);
        } else {
            sorunlar << QStringLiteral("Belge %1 cinsinden (%2 %1) ve listede kuru yok — lira tutarı bilinmeden fişe girmez; kur "
                                       "sütunu olan listeyi içeri alın ya da kayda çift tıklayıp lira tutarlarını girin.")
                            .arg(cins, altyapi::para(std::abs(tutar.value_or(0.0))));
            tutar = 0.0;
            kdv = Json::array();
        }
    }
    // A rate the law did not have on the document's day is no VAT of this document.
    if (!tarih.isEmpty())
        for (const Json& e : kdv)
            if (const Json& o = e["oran"]; o.is_number() && o.get<double>() > 0 && !_gunun_oranlari(tarih).contains(o.get<double>())) {
                QStringList gecerli;
                for (double g : _gunun_oranlari(tarih))
                    if (g > 0) gecerli << QStringLiteral("%%1").arg(g);
                sorunlar << QStringLiteral("%%1 KDV oranı %2 tarihli belge için geçerli bir oran değil (o gün %3) — oranı "
                                           "belgeden denetleyip kayda çift tıklayarak düzeltin.")
                                .arg(altyapi::yuvarla2(o.get<double>()))
                                .arg(QDate::fromString(tarih.left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy")),
                                     gecerli.join(QStringLiteral(", ")));
                break;
            }
    const QString belge_no = _kes(fatura_excel::_metin(_hucre(satir, s.belge_no)).trimmed(), 40);
    const QString satici = _kes(fatura_excel::_metin(_hucre(satir, s.satici)).trimmed(), 120);
    if (ara.toplami_mi(tutar, belge_no, satici)) {
        ara.sifirla();
        return std::nullopt;
    }
    Json k = Json::object();
    k["tur"] = _s(_belge_turu(s, satir));
    k["tarih"] = _s(tarih);
    k["belge_no"] = _s(belge_no);
    k["satici"] = _s(satici);
    k["vkn"] = _s(_vkn(_hucre_json(_hucre(satir, s.vkn))));
    k["brut"] = tutar ? altyapi::yuvarla2(std::abs(*tutar)) : 0.0;
    // A negative total is a return: its figures are read as amounts, and the voucher books
    // its direction's accounts on the other sides.
    if ((tutar && *tutar < 0) || _iade_turu_mu(s, satir)) k["iade"] = true;
    k["kdv_ayristir"] = !kdv.empty();
    k["kdv"] = std::move(kdv);
    k["kaynak"] = "liste";
    k["durum"] = _s(TASLAK);
    if (!cins.isEmpty()) {
        k["doviz"] = Json{{"cins", _s(cins)}};
        if (const auto kur = sayi(s.kur, a.kur); kur && *kur > 0) k["doviz"]["kur"] = *kur;
    }
    if (tevkifat.is_object()) k["tevkifat"] = std::move(tevkifat);
    if (!sorunlar.isEmpty()) {
        Json l = Json::array();
        for (const QString& m : std::as_const(sorunlar)) l.push_back(_s(m));
        k["liste_sorunlari"] = std::move(l);
    }
    if (!sayi.okunamayan.isEmpty()) {
        Json l = Json::array();
        for (const QString& m : std::as_const(sayi.okunamayan)) l.push_back(_s(m));
        k["okunamayan"] = std::move(l);
    }
    if (tutar) {
        ara.toplam += *tutar;
        ara.denetim.ekle(QString(), *tutar);
    }
    ara.denetim.satir();
    ++ara.sayi;
    return k;
}

// A last row without a date whose amount is the sum of the rows above is the list's total.
void _son_toplami_cikar(QList<Json>& kayitlar) {
    if (kayitlar.size() <= 2 || !_metin(kayitlar.last(), "tarih").isEmpty()) return;
    altyapi::KurusToplami ustteki;
    for (qsizetype i = 0; i + 1 < kayitlar.size(); ++i) ustteki += kayitlar[i]["brut"].get<double>();
    if (altyapi::kurus(kayitlar.last()["brut"].get<double>()) == ustteki.kurus()) kayitlar.removeLast();
}

} // namespace

QList<Json> _excel_liste_oku(const QString& yol, QString* not_) {
    const ListeTablosu t = _liste_tablosu(yol);
    const ListeAyraclari a = _ayraclar(t);
    QList<Json> kayitlar;
    AraToplam ara;
    ListeNotlari notlar;
    for (size_t r = size_t(t.baslik) + 1; r < t.satirlar.size(); ++r)
        if (std::optional<Json> k = _satir_kaydi(t, a, r, ara, notlar)) kayitlar.append(std::move(*k));
    _son_toplami_cikar(kayitlar);
    if (kayitlar.isEmpty())
        throw MotorHatasi(QStringLiteral("Excel listesinde okunabilir satır yok — başlık bulundu ama altında tarih/tutar "
                                         "taşıyan satır çıkmadı."));
    if (not_) {
        QStringList l = ara.uyarilar;
        if (!notlar.gecersiz.isEmpty())
            l.prepend(QStringLiteral("%1 belge iptal, silinmiş, reddedilmiş ya da itiraz edilmiş durumda — alınmadı: %2.")
                          .arg(QString::number(notlar.gecersiz.size()), notlar.gecersiz.join(QStringLiteral(", "))));
        for (auto it = notlar.cevrilen.cbegin(); it != notlar.cevrilen.cend(); ++it)
            l << QStringLiteral("%1 belge %2: tutarları satırın '%3' kuruyla liraya çevrildi (kuruşa yuvarlandı).")
                     .arg(QString::number(it.value()), it.key(), notlar.kur_basligi);
        if (t.kesik) l.prepend(fatura_excel::kesik_notu());
        *not_ = l.join(u' ');
    }
    return kayitlar;
}

bool _excel_mi(const QString& ad) {
    const QString k = ad.toLower();
    return k.endsWith(QLatin1String(".xlsx")) || k.endsWith(QLatin1String(".xls"));
}

bool _kabul_mu(const QString& ad) {
    const QString k = ad.toLower();
    return std::any_of(BELGE_UZANTILARI.cbegin(), BELGE_UZANTILARI.cend(), [&](const QString& u) { return k.endsWith(u); });
}

namespace {

QStringList _dolu(const QStringList& yollar) {
    QStringList l;
    for (const QString& y : yollar)
        if (!y.trimmed().isEmpty()) l << y;
    return l;
}

// The refusals that come before anything is read or copied.
QString _on_denetim(const QString& firma) {
    const QString dizin = _dizin(firma);
    if (!QFileInfo(dizin).isDir()) throw MotorHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(dizin)));
    if (isletme_mi(firma)) throw MotorHatasi(ISLETME_MESAJI);
    return dizin;
}

void _bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj) {
    if (ilerleme) ilerleme(yuzde, mesaj);
}

QString _bekleyen_yolu(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + BEKLEYEN_OKUMALAR); }

// One record through the duplicate check, counted into the result. A record the pool cannot
// take waits beside it as a draft, and the result says why.
void _say(const QString& firma, const Json& kayit, const QPair<QString, int>& dusus, SerbestOkumaSonucu& s,
          const QString& bekletme = {}) {
    const auto& [sonuc, no] = dusus;
    if (sonuc == u"mukerrer") {
        ++s.mukerrer;
        return;
    }
    if (no == 0) {
        _bekletmeye_al(_dizin(firma), _bekleyen_yolu(_dizin(firma)), kayit, s);
        return;
    }
    s.eklenen << no;
    if (!bekletme.isEmpty()) {
        s.bekletilen << bekletme;
        return;
    }
    const auto it = kayit.find("sorunlar");
    if (it != kayit.end() && it->is_array() && !it->empty()) ++s.sorunlu;
}

SerbestOkumaSonucu _oku(const QString& firma, const QStringList& secilen, const QList<DosyaMesaji>& notlar,
                        const Ilerleme& ilerleme) {
    const QString dizin = _on_denetim(firma);
    const QStringList yollar = _dolu(secilen);
    if (yollar.isEmpty()) throw MotorHatasi(QStringLiteral("Okunacak belge seçilmedi."));
    for (const QString& y : yollar)
        if (!_kabul_mu(QFileInfo(y).fileName()))
            throw MotorHatasi(QStringLiteral("Desteklenmeyen dosya türü: %1\nSerbest fişe görsel (PNG/JPG/WebP/GIF), PDF ya "
                                             "da Excel listesi eklenebilir.")
                                  .arg(QFileInfo(y).fileName()));
    const bool anahtar = yapay_zeka::etkin();
    // Records an earlier reading had to leave beside the pool go in first.
    bekleyen_okumalari_kaydet(firma);
    SerbestOkumaSonucu s;
    s.firma = firma;
    {
        const QString bekleme = _bekleyen_yolu(_dizin(firma));
        const BekleyenDosyasi d = _bekleyen_dosyasi(bekleme);
        s.bekleme_bozuk = bozuk_bekleme_notu(bekleme, d, int(d.kayitlar.size()));
    }
    s.dosya_sayisi = int(yollar.size());
    s.arsiv_notlari = notlar;
    const int n = int(yollar.size());
    for (int i = 0; i < n; ++i) {
        const QString& yol = yollar[i];
        const QString ad = QFileInfo(yol).fileName();
        _bildir(ilerleme, std::max(1, 100 * i / n),
                QStringLiteral("%1 okunuyor… (%2/%3)").arg(ad, QString::number(i + 1), QString::number(n)));
        if (const QString bos = _bos_belge_cumlesi(yol); !bos.isEmpty()) {
            s.hatalar.append({ad, bos});
            continue;
        }
        QString kopya;
        bool yeni_kopya = false;
        try {
            kopya = _girdi_kopyala(dizin, serbest_fis_aktarim::GIRDI_KLASORU, yol, &yeni_kopya);
        } catch (const KopyaHatasi& e) {
            s.hatalar.append({ad, QStringLiteral("Belge kopyalanamadı: %1").arg(e.neden())});
            continue;
        }
        const QString kopya_yolu = QDir(dizin).filePath(kopya);
        // A copy made for a document that turns out to be on record already is not kept.
        const qsizetype onceki = s.eklenen.size();
        const int onceki_mukerrer = s.mukerrer;
        auto kopya_gerekmez_mi = [&] {
            if (yeni_kopya && s.eklenen.size() == onceki && s.mukerrer > onceki_mukerrer) QFile::remove(kopya_yolu);
        };
        if (_excel_mi(ad)) {
            QList<Json> satirlar;
            QString liste_notu;
            try {
                satirlar = _excel_liste_oku(kopya_yolu, &liste_notu);
            } catch (const MotorHatasi& e) {
                s.hatalar.append({ad, _kopyasiz_cumle(e.cumle(), kopya_yolu, ad)});
                continue;
            }
            if (!liste_notu.isEmpty()) s.arsiv_notlari.append({ad, liste_notu});
            for (Json& k : satirlar) {
                k["belge"] = _s(kopya);
                k["kaynak_dosya"] = _s(ad);
                Json sorun = Json::array();
                for (const QString& m : dogrula(k)) sorun.push_back(_s(m));
                k["sorunlar"] = sorun;
            }
            QStringList bekletme;
            const QList<QPair<QString, int>> sonuclar = kayitlari_dus(firma, satirlar, &bekletme);
            for (qsizetype j = 0; j < satirlar.size(); ++j) _say(firma, satirlar[j], sonuclar[j], s, bekletme.value(j));
            kopya_gerekmez_mi();
            continue;
        }
        QList<Json> belgeler;
        QString hata;
        if (!anahtar) {
            hata = QStringLiteral("API anahtarı kayıtlı değil — belge okunamadı, değerleri kayda çift tıklayıp elle girin.");
        } else {
            try {
                belgeler = yz_okuma::belge_oku(kopya_yolu, firma);
            } catch (const CumleliHata& e) {
                hata = e.cumle();
            } catch (...) {
                hata = hata_metni::kullanici_cumlesi(std::current_exception(), kopya_yolu);
            }
        }
        if (belgeler.isEmpty()) {
            Json k = Json::object();
            k["kaynak"] = "belge";
            k["belge"] = _s(kopya);
            k["kaynak_dosya"] = _s(ad);
            k["durum"] = _s(TASLAK);
            k["sorunlar"] = Json::array({_s(hata.isEmpty() ? QStringLiteral("Belgede okunabilir değer bulunamadı — elle girin.") : hata)});
            bool acildi = false;
            if (const int no = kayit_ekle(firma, k); no > 0) {
                s.eklenen << no;
                ++s.sorunlu;
                acildi = true;
            } else {
                _bekletmeye_al(dizin, _bekleyen_yolu(dizin), k, s);
            }
            if (!hata.isEmpty()) {
                if (acildi) s.bos_acilan << int(s.hatalar.size());
                s.hatalar.append({ad, hata});
            }
            continue;
        }
        for (const Json& b : belgeler) {
            Json k = _yz_kayit_cevir(b, kopya, ad);
            Json sorun = Json::array();
            for (const QString& m : dogrula(k)) sorun.push_back(_s(m));
            k["sorunlar"] = sorun;
            QStringList bekletme;
            const QList<QPair<QString, int>> sonuc = kayitlari_dus(firma, {k}, &bekletme);
            _say(firma, k, sonuc.value(0, {QStringLiteral("eklendi"), 0}), s, bekletme.value(0));
        }
        kopya_gerekmez_mi();
    }
    _bildir(ilerleme, 100, s.durum_metni());
    return s;
}

} // namespace

SerbestOkumaSonucu _belge_oku_ic(const QString& firma, const QStringList& yollar, const Ilerleme& ilerleme) {
    return _oku(firma, yollar, {}, ilerleme);
}

SerbestOkumaSonucu belge_oku(const QString& firma, const QStringList& secilen, const Ilerleme& ilerleme) {
    const QStringList yollar = _dolu(secilen);
    if (std::none_of(yollar.cbegin(), yollar.cend(), [](const QString& y) { return arsiv_acici::arsiv_mi(y); }))
        return _oku(firma, yollar, {}, ilerleme);
    _on_denetim(firma);
    return arsiv_acici::genisletip_oku(yollar, BELGE_UZANTILARI, QStringLiteral("Seçilen arşivlerde eklenebilir belge bulunamadı."),
                                       [&](const QStringList& acilan, const QList<arsiv_acici::Not>& notlar) {
                                           return _oku(firma, acilan, notlar, ilerleme);
                                       });
}

namespace {

// What a damaged draft file still gives: every whole object of the list under `alan`, read on
// its own; a torn or garbled entry is passed over, the entries after it are still read.
QList<Json> _kurtar(const QByteArray& b, const char* alan) {
    QList<Json> l;
    const QByteArray anahtar = QByteArray("\"") + alan + '"';
    qsizetype i = b.indexOf(anahtar);
    if (i < 0) return l;
    i = b.indexOf('[', i + anahtar.size());
    if (i < 0) return l;
    int derinlik = 0;
    bool metin = false, kacis = false;
    qsizetype bas = -1;
    for (qsizetype j = i + 1; j < b.size(); ++j) {
        const char c = b[j];
        if (metin) {
            if (kacis) kacis = false;
            else if (c == '\\') kacis = true;
            else if (c == '"') metin = false;
            continue;
        }
        if (c == '"') {
            metin = true;
        } else if (c == '{' || c == '[') {
            if (derinlik == 0) bas = c == '{' ? j : -1;
            ++derinlik;
        } else if (c == '}' || c == ']') {
            if (derinlik == 0) break;  // the list ends
            if (--derinlik == 0 && bas >= 0) {
                Json v = Json::parse(b.constData() + bas, b.constData() + j + 1, nullptr, false);
                if (v.is_object()) l << std::move(v);
                bas = -1;
            }
        }
    }
    return l;
}

QString _kimlik(const Json& k) { return _metin(k, BEKLEME_KIMLIGI); }

} // namespace

namespace {

// Whether an entry of the draft file has its own shape: an object whose inner list `ic`, when
// the file holds one per entry, is a list of objects.
bool _kendi_girdisi(const Json& k, const char* ic) {
    if (!k.is_object()) return false;
    if (!ic) return true;
    const auto it = k.find(ic);
    if (it == k.end() || !it->is_array()) return false;
    return std::all_of(it->begin(), it->end(), [](const Json& e) { return e.is_object(); });
}

// The entries of a draft file that reads as JSON but is not of the file's own shape, as far
// as they still are entries: the objects of the list under `alan`, or of a list standing where
// the file's object belongs.
QList<Json> _bicimsizden_kurtar(const Json& veri, const char* alan, const char* ic) {
    const Json* liste = nullptr;
    if (veri.is_array()) liste = &veri;
    else if (const auto it = veri.is_object() ? veri.find(alan) : veri.end(); it != veri.end() && it->is_array()) liste = &*it;
    QList<Json> l;
    if (liste)
        for (const Json& k : *liste)
            if (_kendi_girdisi(k, ic)) l << k;
    return l;
}

} // namespace

BekleyenDosyasi _bekleyen_dosyasi(const QString& yol, const char* alan) {
    // The Z readings wait one photo an entry, its reports in a list of their own.
    const char* const ic = qstrcmp(alan, "okumalar") == 0 ? "kayitlar" : nullptr;
    BekleyenDosyasi d;
    const sema::Okuma o = sema::dosya_oku(yol);
    switch (o.durum) {
    case sema::Durum::yok: return d;
    case sema::Durum::okunamadi: d.okunamadi = true; return d;
    case sema::Durum::tamam: {
        // Only the file's own shape is read as it stands: an object whose list under `alan`
        // holds entries only, and a damage mark that is true or false. Anything else (the drafts
        // in a top-level list, a number or a text where the list belongs) is damage like a file
        // that does not parse: counted as 0 and written over, its drafts would be gone.
        const auto liste = o.veri.is_object() ? o.veri.find(alan) : o.veri.end();
        const auto isaret = o.veri.is_object() ? o.veri.find(BOZUK_ISARETI) : o.veri.end();
        const bool kendi = o.veri.is_object() && (liste == o.veri.end() || (liste->is_array() && std::all_of(liste->begin(), liste->end(), [&](const Json& k) {
                                                                                  return _kendi_girdisi(k, ic);
                                                                              }))) &&
                           (isaret == o.veri.end() || isaret->is_boolean());
        if (kendi) {
            if (liste != o.veri.end())
                for (const Json& k : *liste) d.kayitlar << k;
            if (isaret != o.veri.end()) d.bozuk = isaret->get<bool>();
            return d;
        }
        d.bozuk = true;
        d.kayitlar = _bicimsizden_kurtar(o.veri, alan, ic);
        // Its copy goes to .Eski before anything may replace it; without the copy nothing does.
        if (sema::bir_kez_arsivle(yol, QStringLiteral("beklenmeyen biçim")).isEmpty()) {
            d.okunamadi = true;
            _log().warning(QStringLiteral("Bekleme dosyasının kopyası alınamadı, üzerine yazılmayacak: %1").arg(yol));
        }
        return d;
    }
    case sema::Durum::bozuk: break;
    }
    // Damaged: the store's reader keeps its copy in .Eski (once); the file itself stays as it
    // is until the user decides, and what still reads of it is offered.
    sema::oku(yol);
    d.bozuk = true;
    QFile f(yol);
    if (f.open(QIODevice::ReadOnly)) d.kayitlar = _kurtar(f.readAll(), alan);
    return d;
}

bool _bekleyenleri_yaz(const QString& yol, const QList<Json>& l, const char* alan, bool bozuk) {
    if (l.isEmpty() && !bozuk) return !QFileInfo::exists(yol) || QFile::remove(yol);
    Json a = Json::array();
    for (const Json& k : l) a.push_back(k);
    Json v = Json::object();
    v[alan] = std::move(a);
    if (bozuk) v[BOZUK_ISARETI] = true;
    // A damaged file is replaced only after its copy went to .Eski (the store's writer).
    return sema::yaz(yol, v);
}

bool _kimlik_ver(Json& kayit) {
    if (!kayit.is_object() || !_kimlik(kayit).isEmpty()) return false;
    kayit[BEKLEME_KIMLIGI] = _s(QUuid::createUuid().toString(QUuid::WithoutBraces));
    return true;
}

QHash<QString, int> _havuzdaki_kimlikler(const QString& havuz) {
    QHash<QString, int> h;
    const sema::Okuma o = sema::dosya_oku(havuz);
    if (o.durum != sema::Durum::tamam) return h;
    if (const auto it = o.veri.find("kayitlar"); it != o.veri.end() && it->is_array())
        for (const Json& k : *it)
            if (const QString id = _kimlik(k); !id.isEmpty()) h.insert(id, int(_no(k).value_or(0)));
    return h;
}

bool _bekleyene_ekle(const QString& dizin, const QString& yol, const Json& kayit) {
    sema::yazim_nedeni_ayarla({});
    try {
        const FirmaKayitKilidi kilit(dizin, yol);
        BekleyenDosyasi d = _bekleyen_dosyasi(yol);
        if (d.okunamadi) return false;  // what waits there must not be written over
        Json k = kayit;
        _kimlik_ver(k);
        d.kayitlar << k;
        return _bekleyenleri_yaz(yol, d.kayitlar, "kayitlar", d.bozuk);
    } catch (const CumleliHata& e) {
        // Its lock file could not be made either (a full disk): the reason is said.
        sema::yazim_nedeni_ayarla(e.cumle());
        _log().warning(QStringLiteral("Okunan kayıt bekletilemedi: %1").arg(e.cumle()));
        return false;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Okunan kayıt bekletilemedi: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

int _bekleyenleri_dusur(const QString& dizin, const QString& havuz, const QString& yol,
                        const std::function<int(const Json&)>& dus) {
    try {
        if (!QFileInfo::exists(yol)) return 0;
        // The pool first, then the waiting records: the order every holder of both takes.
        const FirmaKayitKilidi h(dizin, havuz);
        const FirmaKayitKilidi kilit(dizin, yol);
        const BekleyenDosyasi d = _bekleyen_dosyasi(yol);
        // A damaged file waits for the user's decision; one that cannot be opened, for later.
        if (d.bozuk || d.okunamadi) return 0;
        QList<Json> l = d.kayitlar;
        bool yeni = false;
        for (Json& k : l) yeni = _kimlik_ver(k) || yeni;
        // Every record carries its identity on disk before it reaches the pool.
        if (yeni) _bekleyenleri_yaz(yol, l);
        // A record the pool holds already (stored before the program was cut off) is not
        // stored again.
        const QHash<QString, int> kayitli = _havuzdaki_kimlikler(havuz);
        QList<Json> kalan;
        int kaydedilen = 0;
        for (const Json& k : l) {
            if (!kalan.isEmpty()) kalan << k;
            else if (kayitli.contains(_kimlik(k)) || dus(k) != 0) ++kaydedilen;
            else kalan << k;
        }
        if (kalan.size() != l.size()) _bekleyenleri_yaz(yol, kalan);
        return kaydedilen;
    } catch (const DepoMesgulHatasi& e) {
        sema::yazim_nedeni_ayarla(e.cumle());
        if (e.depo() == yol) _bekleme_engeli() = bekleme_tutuluyor_cumlesi(yol);
        return 0;
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Bekleyen kayıtlar kaydedilemedi: %1").arg(QString::fromUtf8(e.what())));
        return 0;
    }
}

int bekleyen_okumalari_kaydet(const QString& firma) {
    try {
        const QString dizin = _dizin(firma);
        return _bekleyenleri_dusur(dizin, _havuz_yolu(dizin), _bekleyen_yolu(dizin),
                                   [&](const Json& k) { return kayit_dus(firma, k).second; });
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Bekleyen serbest fiş kayıtları kaydedilemedi: %1").arg(QString::fromUtf8(e.what())));
        return 0;
    }
}

BeklemeDurumu _bekleme_durumu(const QString& dizin, const QString& havuz, const QString& yol,
                              const std::function<int(const Json&)>& dus) {
    BeklemeDurumu d;
    if (!QFileInfo::exists(yol)) return d;
    const bool havuz_tutuluyor = depo_tutuluyor_mu(havuz);
    const bool dosya_tutuluyor = !havuz_tutuluyor && depo_tutuluyor_mu(yol);
    QString engel;
    if (dus && !havuz_tutuluyor && !dosya_tutuluyor) {
        sema::yazim_nedeni_ayarla({});
        _bekleme_engeli().clear();
        d.kaydedilen = _bekleyenleri_dusur(dizin, havuz, yol, dus);
        engel = !_bekleme_engeli().isEmpty() ? _bekleme_engeli() : yazim_cumlesi();
    }
    const BekleyenDosyasi b = _bekleyen_dosyasi(yol);
    d.bekleyen = int(b.kayitlar.size());
    d.bozuk = b.bozuk;
    if (d.bekleyen == 0 || d.bozuk) return d;
    d.neden = havuz_tutuluyor   ? HAVUZ_TUTULUYOR_BEKLEMESI
              : dosya_tutuluyor ? bekleme_tutuluyor_cumlesi(yol)
              : !engel.isEmpty() ? engel
                                 : QStringLiteral("bir sonraki okumada ya da fiş üretiminde kaydedilecek");
    return d;
}

BeklemeDurumu bekleme_durumu(const QString& firma, bool kaydet) {
    const QString dizin = _dizin(firma);
    std::function<int(const Json&)> dus;
    if (kaydet) dus = [&](const Json& k) { return kayit_dus(firma, k).second; };
    return _bekleme_durumu(dizin, _havuz_yolu(dizin), _bekleyen_yolu(dizin), dus);
}

int bekleyen_okuma_sayisi(const QString& firma) {
    try {
        return int(_bekleyen_dosyasi(_bekleyen_yolu(_dizin(firma))).kayitlar.size());
    } catch (const std::exception&) {
        return 0;
    }
}

QString bekleyen_yolu(const QString& dizin, const QString& ad) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + ad); }

QString _kisa_yol(const QString& yol) {
    const QFileInfo fi(yol);
    return fi.dir().dirName() + u'/' + fi.fileName();
}

QString bekleyen_cumlesi(int n, const QString& neden) {
    return QStringLiteral("%1 okunan kayıt taslak olarak bekliyor — önce kaydedin: %2 Bekleyen kayıtlar havuza geçmeden fiş "
                          "üretilmez.")
        .arg(QString::number(n), neden);
}

QString bozuk_bekleyen_cumlesi(const QString& yol, int n) {
    return QStringLiteral("Bekleyen okumaların dosyası bozuk bulundu (%1): içinden okunabilen %2 kayıt ayrıldı, bozuk hâli "
                          ".Eski klasöründe saklandı. Sekmedeki 'Kurtarılanları Kaydet' ile kaydedin ve okunamayan belgeleri "
                          "yeniden ekleyin; karar verilene kadar fiş üretilmez.")
        .arg(_kisa_yol(yol), QString::number(n));
}

QString bekleme_tutuluyor_cumlesi(const QString& yol) {
    return QStringLiteral("Bekleyen okumaların dosyası (%1) başka bir programda açık olabilir — onu tutan programı kapatıp "
                          "yeniden deneyin.")
        .arg(_kisa_yol(yol));
}

QString& _bekleme_engeli() {
    thread_local QString e;
    return e;
}

QString yedeksiz_bekleyen_cumlesi(const QString& yol) {
    return QStringLiteral("Bekleyen okumaların dosyası bozuk bulundu (%1) ve kopyası (.Eski) alınamadı; dosya olduğu gibi "
                          "duruyor. Diskte yer açıp yeniden deneyin; karar verilene kadar fiş üretilmez.")
        .arg(_kisa_yol(yol));
}

QString bozuk_bekleme_notu(const QString& yol, const BekleyenDosyasi& d, int n) {
    if (!d.bozuk) return {};
    return d.okunamadi ? yedeksiz_bekleyen_cumlesi(yol) : bozuk_bekleyen_cumlesi(yol, n);
}

void _bekleyen_kapisi(const QString& yol, const char* alan, const std::function<int()>& kaydet, const std::function<int()>& sayi,
                      const std::function<QString(int)>& cumle) {
    sema::yazim_nedeni_ayarla({});
    _bekleme_engeli().clear();
    kaydet();
    // Another program holding only the draft file is named as such, never as the pool's hold.
    const QString engel = _bekleme_engeli();
    const QString neden = !engel.isEmpty() ? engel : cumle ? QString() : yazim_cumlesi();
    const BekleyenDosyasi d = _bekleyen_dosyasi(yol, alan);
    if (d.bozuk && d.okunamadi) throw MotorHatasi(yedeksiz_bekleyen_cumlesi(yol));
    if (d.bozuk) throw MotorHatasi(bozuk_bekleyen_cumlesi(yol, sayi()));
    if (const int n = sayi(); n > 0) throw MotorHatasi(cumle && engel.isEmpty() ? cumle(n) : bekleyen_cumlesi(n, neden));
    if (d.okunamadi)
        throw MotorHatasi(QStringLiteral("Bekleyen okumaların dosyası şu an açılamıyor (%1) — onu tutan programı kapatıp yeniden "
                                         "deneyin; bekleyen kayıtlar havuza geçmeden fiş üretilmez.")
                              .arg(_kisa_yol(yol)));
}

int _bozuk_bekleyenleri_kabul_et(const QString& dizin, const QString& yol, const char* alan) {
    const FirmaKayitKilidi kilit(dizin, yol);
    const BekleyenDosyasi d = _bekleyen_dosyasi(yol, alan);
    if (!d.bozuk) return 0;
    if (d.okunamadi) throw MotorHatasi(yedeksiz_bekleyen_cumlesi(yol));
    // Nothing read of it: the file goes, its damaged form stays in .Eski.
    if (d.kayitlar.isEmpty() && sema::dosya_oku(yol).durum == sema::Durum::bozuk && sema::arsivle(yol, QStringLiteral("okunamayan JSON")).isEmpty())
        throw MotorHatasi(sema::YEDEKSIZ_CUMLESI);
    if (!_bekleyenleri_yaz(yol, d.kayitlar, alan, false)) throw MotorHatasi(sema::yazim_cumlesi(sema::YEDEKSIZ_CUMLESI));
    return int(d.kayitlar.size());
}

void bekleyenler_kaydedilmeli(const QString& firma) {
    _bekleyen_kapisi(_bekleyen_yolu(_dizin(firma)), "kayitlar", [&] { return bekleyen_okumalari_kaydet(firma); },
                     [&] { return bekleyen_okuma_sayisi(firma); });
}

int bozuk_bekleyenleri_kaydet(const QString& firma) {
    const QString dizin = _dizin(firma);
    _bozuk_bekleyenleri_kabul_et(dizin, _bekleyen_yolu(dizin), "kayitlar");
    return bekleyen_okumalari_kaydet(firma);
}

QString _bekletilen_parcasi(const QStringList& bekletilen) {
    if (bekletilen.isEmpty()) return {};
    QStringList ilk = bekletilen.mid(0, 3);
    if (bekletilen.size() > 3) ilk << QStringLiteral("… (%1 kayıt daha)").arg(bekletilen.size() - 3);
    return QStringLiteral("%1 kayıt fişe girmeden bekletildi — %2").arg(QString::number(bekletilen.size()), ilk.join(QStringLiteral("; ")));
}

QStringList _okuma_basi(int dosya_sayisi, const QString& eklenen, bool eklenen_yok, int bekleyen, const QString& cumle) {
    QStringList p;
    // "0 yeni kayıt" never stands for records that wait for the pool.
    if (eklenen_yok && bekleyen > 0)
        p << QStringLiteral("%1 dosya işlendi").arg(dosya_sayisi);
    else
        p << QStringLiteral("%1 dosya işlendi, %2").arg(QString::number(dosya_sayisi), eklenen);
    if (bekleyen > 0)
        p << QStringLiteral("%1 Okunan %2 kayıt taslak olarak bekliyor — havuz yazılabilir olunca kaydedilecek")
                 .arg(cumle, QString::number(bekleyen));
    return p;
}

QString _kayip_nedeni(const QString& havuz, const QString& bekleme) {
    if (bekleme.isEmpty() || bekleme == havuz) return havuz;
    return QStringLiteral("%1 Yanındaki bekleme dosyası da yazılamadı: %2").arg(havuz, bekleme);
}

QString _kopyasiz_cumle(QString cumle, const QString& kopya_yolu, const QString& ad) {
    // The copy is the program's own: the user knows the file by its name.
    return cumle.replace(QDir::toNativeSeparators(kopya_yolu), ad).replace(kopya_yolu, ad);
}

QStringList _hata_parcalari(const QList<DosyaMesaji>& hatalar, const QList<int>& acilan, int kaybolan,
                            const QString& kayip_nedeni, const QString& birim, const QString& sinir) {
    QStringList p;
    int bos = 0;
    bool hep_sinir = true;
    // Other failures grouped by their reason, in order of first occurrence.
    QList<QPair<QString, QStringList>> diger;
    for (int i = 0; i < int(hatalar.size()); ++i) {
        const auto& [ad, mesaj] = hatalar[i];
        if (acilan.contains(i)) {
            ++bos;
            hep_sinir = hep_sinir && mesaj.contains(QStringLiteral("sınırınız doldu"));
            continue;
        }
        auto it = std::find_if(diger.begin(), diger.end(), [&](const auto& d) { return d.first == mesaj; });
        if (it == diger.end()) diger.append({mesaj, {ad}});
        else it->second << ad;
    }
    if (bos)
        p << (hep_sinir ? QString(sinir).arg(bos)
                        : QStringLiteral("%1 %2 okunamadı (boş kayıt açıldı)").arg(QString::number(bos), birim));
    for (const auto& [mesaj, adlar] : diger)
        p << QStringLiteral("%1 okunamadı: %2")
                 .arg(adlar.size() == 1 ? adlar.first() : QStringLiteral("%1 %2").arg(QString::number(adlar.size()), birim), mesaj);
    if (kaybolan)
        p << QStringLiteral("%1 kayıt kaydedilemedi, açılmadı: %2").arg(QString::number(kaybolan), kayip_nedeni);
    return p;
}

QString SerbestOkumaSonucu::durum_metni() const {
    QStringList p = _okuma_basi(dosya_sayisi, QStringLiteral("%1 yeni kayıt düştü").arg(eklenen.size()), eklenen.isEmpty(), bekleyen,
                                havuz_cumlesi);
    for (const auto& [ad, not_] : arsiv_notlari) p << QStringLiteral("%1: %2").arg(ad, not_);
    if (mukerrer) p << QStringLiteral("%1 belge zaten kayıtlıydı — MÜKERRER, atlandı").arg(mukerrer);
    if (const QString b = _bekletilen_parcasi(bekletilen); !b.isEmpty()) p << b;
    if (sorunlu) p << QStringLiteral("%1 kayıtta eksik/sorunlu alan var (çift tıklayıp düzeltin)").arg(sorunlu);
    p << _hata_parcalari(hatalar, bos_acilan, kaybolan, kayip_nedeni, QStringLiteral("dosya"), DOSYA_SINIRI);
    if (!bekleme_bozuk.isEmpty()) p << bekleme_bozuk;
    const QString kapanis = eklenen.isEmpty()
                                ? QStringLiteral("Kayıtları gözden geçirin.")
                                : QStringLiteral("Hesapları TANIMLAR'dan gelmeyen satırları işaretleyip 'İşaretlileri Tanımla…' deyin.");
    return p.join(QStringLiteral(" · ")) + QStringLiteral(" — ") + kapanis;
}

} // namespace cekirdek::serbest_akis
