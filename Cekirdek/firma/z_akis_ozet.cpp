// The result record of a Z production, the production record it leaves in the pool, and the
// saved summary of the last Z voucher rebuilt from the file on disk, with its cache.
#include "Cekirdek/firma/z_akis.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_onbellegi.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/z_akis_ic.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/fis_okuyucu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace cekirdek::z_akis {

using altyapi::para;
using altyapi::ss;
using altyapi::yuvarla2;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::_sayi;

QString ZSonucu::durum_metni() const {
    if (kayittan) {
        const QString tarih = _metin(_al(kayit_gecmis, "tarih")).trimmed();
        return QStringLiteral("KAYITTAN (%1) — %2 fiş · %3 TL hasılat. Yenilemek için 'Z Fişini Üret'.")
            .arg(tarih.isEmpty() ? QStringLiteral("?") : tarih, QString::number(fisler.size()), para(toplam_brut));
    }
    if (!uyarilar.isEmpty())
        return QStringLiteral("%1 fiş · %2 TL brüt hasılat — %3 uyarı var.")
            .arg(QString::number(fisler.size()), para(toplam_brut), QString::number(uyarilar.size()));
    return QStringLiteral("%1 fiş · %2 TL brüt hasılat — uyarı yok.").arg(QString::number(fisler.size()), para(toplam_brut));
}

QString _oran_anahtari(double oran) { return fis_ortak::g_metni(oran); }

Json _kdv_dagilim_json(const std::map<double, KdvDagilimi>& d) {
    Json j = Json::object();
    for (const auto& [oran, t] : d) j[ss(_oran_anahtari(oran))] = Json{{"brut", t.brut}, {"net", t.net}, {"kdv", t.kdv}};
    return j;
}

Json ic::fis_json(const ZFisi& f) {
    return Json{{"no", ss(f.no)}, {"tarih", ss(f.tarih.left(10))}, {"aciklama", ss(f.aciklama)}, {"satir", f.satir}, {"tutar", f.tutar}};
}

Json ic::tahsilat_json(const std::map<QString, double>& d) {
    Json j = Json::object();
    for (const auto& [tur, tutar] : d) j[ss(tur)] = tutar;
    return j;
}

void ic::dokun(const QString& yol) {
    QFile f(yol);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

Json _uretim_kaydi(const ZSonucu& S) {
    Json nolar = Json::array(), atlanan = Json::array(), fisler = Json::array();
    for (int n : S.kayit_nolar) nolar.push_back(n);
    for (const auto& [k, sebep] : S.atlananlar) atlanan.push_back(ic::no_of(k));
    for (const ZFisi& f : S.fisler) fisler.push_back(ic::fis_json(f));
    Json u = Json::object();
    u["nolar"] = nolar;
    u["atlanan"] = atlanan;
    u["xlsx"] = ss(QFileInfo(S.xlsx_yolu).fileName());
    u["rapor"] = ss(S.rapor_yolu.isEmpty() ? QString() : QFileInfo(S.rapor_yolu).fileName());
    u["donem"] = ss(S.donem);
    u["kip"] = ss(S.kip);
    u["fis_sayisi"] = int(S.fisler.size());
    u["toplam_brut"] = S.toplam_brut;
    u["toplam_kdv"] = S.toplam_kdv;
    u["toplam_kopru"] = S.toplam_kopru;
    u["kdv_dagilim"] = _kdv_dagilim_json(S.kdv_dagilim);
    u["tahsilat_dagilim"] = ic::tahsilat_json(S.tahsilat_dagilim);
    u["fisler"] = fisler;
    u["zaman"] = ss(ic::simdi());
    return u;
}

// ---- Saved summary -----------------------------------------------------------------------------

namespace {

using Imza = std::array<long long, 3>;
using Anahtar = std::pair<QString, QString>;  // (company folder, voucher path)

struct Onbellek {
    std::mutex m;
    std::map<Anahtar, std::pair<Imza, ZSonucu>> kayitlar;
};

Onbellek& onbellek() {
    static Onbellek o;
    return o;
}

// Registered once with the company store, which drops the cache after deletions and
// definition changes.
const bool kayitli = (firma::ozet_onbellegi_kaydet(firma::OzetOnbellegi::z, [](const QString& ad) { onbellek_dus(ad); }),
                      true);

long long ns(const QString& yol) {
    if (yol.isEmpty()) return 0;
    std::error_code h;
    const auto t = std::filesystem::last_write_time(std::filesystem::path(yol.toStdString()), h);
    return h ? 0 : static_cast<long long>(t.time_since_epoch().count());
}

void ekle(double& hedef, double tutar) { hedef = yuvarla2(hedef + tutar); }

// One rate of the definitions with its sales and VAT account codes.
struct OranHesaplari {
    double oran = 0.0;
    QString satis;
    QString kdv;
};

// Of the rates in `adaylar`, the one whose VAT on `net` comes nearest to `kdv` (the first on a tie).
std::optional<double> _en_yakin(const std::vector<double>& adaylar, double net, double kdv) {
    std::optional<double> en;
    double fark = 0.0;
    for (double o : adaylar) {
        const double f = std::abs(kdv - net * o / 100.0);
        if (!en || f < fark - 1e-9) en = o, fark = f;
    }
    return en;
}

// The rate of a sales line of `satis` followed by a line of `hesap`, when that line is the VAT
// line of a rate whose pair is these two accounts; nothing otherwise.
std::optional<double> _cift_orani(const std::vector<OranHesaplari>& ciftler, const QString& satis, const QString& hesap,
                                  double net, double kdv) {
    std::vector<double> adaylar;
    for (const OranHesaplari& c : ciftler)
        if (c.satis == satis && !c.kdv.isEmpty() && c.kdv == hesap) adaylar.push_back(c.oran);
    return _en_yakin(adaylar, net, kdv);
}

// The rate of a sales line of `satis` that no VAT line follows: a rate of that account written
// without one (no VAT account, or rate 0), else the one nearest to no VAT at all.
std::optional<double> _kdvsiz_oran(const std::vector<OranHesaplari>& ciftler, const QString& satis, double net) {
    std::vector<double> kdvsiz, hepsi;
    for (const OranHesaplari& c : ciftler) {
        if (c.satis != satis) continue;
        hepsi.push_back(c.oran);
        if (c.kdv.isEmpty() || c.oran == 0.0) kdvsiz.push_back(c.oran);
    }
    return _en_yakin(kdvsiz.empty() ? hepsi : kdvsiz, net, 0.0);
}

std::optional<ZSonucu> ozet_kur(const QString& firma, const QString& dizin, const firma::Cikti& c) {
    const Json tanim = z_tanim_oku(firma);
    ZSonucu S;
    S.firma = firma;
    S.dizin = dizin;
    S.kayittan = true;
    S.kayit_gecmis = c.denetim.is_object() ? c.denetim : Json::object();
    S.kural_yolu = c.kural_yolu;
    S.donem = c.donem;
    S.xlsx_yolu = c.yol;
    const QString kip = _metin(_al(tanim, "kip")).trimmed();
    S.kip = kip.isEmpty() ? QStringLiteral("gunluk") : kip;
    if (_al(tanim, "kopru").is_object()) S.kopru = tanim["kopru"];
    const QString rapor = QDir(dizin).filePath(
        fis_ortak::ALT_RAPOR + u'/' + fis_ortak::cikti_adi(firma, z_raporu_aktarim::RAPOR_TABANI, QStringLiteral("md"), c.donem));
    if (QFileInfo(rapor).isFile()) S.rapor_yolu = rapor;

    // Code tables of the definitions: every rate with its account pair. Two rates may share a
    // sales or a VAT account, so a line's account alone does not always tell its rate; the
    // engine writes a rate's VAT line right after its sales line, and the pair (with the
    // ratio of the two amounts where even the pair is shared) tells it.
    const auto kod = [](const Json& h) { return _metin(_al(h, "kod")).trimmed(); };
    QSet<QString> kdv_kodlari;
    std::vector<OranHesaplari> ciftler;
    std::map<QString, QString> tahsilat_turu;
    for (const Json& e : ic::nesneler(_al(tanim, "kdv"))) {
        const auto o = _sayi(_al(e, "oran"));
        const QString s = kod(_al(e, "satis")), v = kod(_al(e, "kdv"));
        if (!v.isEmpty()) kdv_kodlari.insert(v);
        if (o) ciftler.push_back({yuvarla2(*o), s, v});
    }
    for (const Json& e : ic::nesneler(_al(tanim, "tahsilat")))
        if (!kod(e).isEmpty()) tahsilat_turu[kod(e)] = _metin(_al(e, "tur"));
    const QString kopru = kod(S.kopru);

    const auto satirlar = fis_ortak::fis_kitabi_oku(c.yol, fis_ortak::FisSayfasi::Etkin);
    if (!satirlar) return std::nullopt;
    std::map<QString, qsizetype> fis_yeri;
    // A sales line whose rate waits for the line after it.
    struct Bekleyen {
        QString satis;
        double net = 0.0;
    };
    std::optional<Bekleyen> bekleyen;
    const auto net_yaz = [&](double oran, double net) {
        ekle(S.kdv_dagilim[oran].net, net);
        ekle(S.kdv_dagilim[oran].brut, net);
    };
    const auto kdv_yaz = [&](double oran, double kdv) {
        ekle(S.kdv_dagilim[oran].kdv, kdv);
        ekle(S.kdv_dagilim[oran].brut, kdv);
    };
    // A sales line not followed by its VAT line: a rate of that sales account without one.
    const auto bekleyeni_bitir = [&] {
        if (!bekleyen) return;
        if (const auto o = _kdvsiz_oran(ciftler, bekleyen->satis, bekleyen->net)) net_yaz(*o, bekleyen->net);
        bekleyen.reset();
    };
    QString onceki_fis;
    for (const fis_ortak::FisKitabiSatiri& r : *satirlar) {
        const QString no = r.fis_no.yazi().trimmed();
        if (no.isEmpty()) continue;
        if (no != onceki_fis) bekleyeni_bitir();
        onceki_fis = no;
        const double borc = fis_ortak::tutar_degeri(r.borc), alacak = fis_ortak::tutar_degeri(r.alacak);
        auto it = fis_yeri.find(no);
        if (it == fis_yeri.end()) {
            ZFisi f;
            f.no = no;
            f.tarih = r.fis_tarihi.yazi().trimmed();
            f.aciklama = r.fis_aciklama.yazi().trimmed();
            S.fisler.append(f);
            it = fis_yeri.emplace(no, S.fisler.size() - 1).first;
        }
        ZFisi& f = S.fisler[it->second];
        ++f.satir;
        ekle(f.tutar, alacak);
        ++S.satir_sayisi;
        const QString hesap = r.hesap_kodu.yazi().trimmed();
        if (kdv_kodlari.contains(hesap)) ekle(S.toplam_kdv, alacak);
        if (!kopru.isEmpty() && hesap == kopru) {
            ekle(S.toplam_kopru, borc);
            if (borc != 0.0) ekle(S.tahsilat_dagilim[QStringLiteral("kopru")], borc);
        }
        if (bekleyen) {
            // The VAT line of the sales line before it.
            if (const auto o = _cift_orani(ciftler, bekleyen->satis, hesap, bekleyen->net, alacak)) {
                net_yaz(*o, bekleyen->net);
                if (alacak != 0.0) kdv_yaz(*o, alacak);
                bekleyen.reset();
                continue;
            }
            bekleyeni_bitir();
        }
        const bool satis = std::any_of(ciftler.cbegin(), ciftler.cend(), [&](const OranHesaplari& c) { return c.satis == hesap; });
        if (satis && alacak != 0.0) {
            bekleyen = Bekleyen{hesap, alacak};
        } else if (alacak != 0.0) {
            // A VAT line with no sales line before it: the first rate of that VAT account.
            const auto v = std::find_if(ciftler.cbegin(), ciftler.cend(), [&](const OranHesaplari& c) { return c.kdv == hesap; });
            if (v != ciftler.cend()) kdv_yaz(v->oran, alacak);
        }
        if (const auto t = tahsilat_turu.find(hesap); t != tahsilat_turu.end() && borc != 0.0)
            ekle(S.tahsilat_dagilim[t->second], borc);
    }
    bekleyeni_bitir();
    if (S.fisler.isEmpty()) return std::nullopt;
    std::stable_sort(S.fisler.begin(), S.fisler.end(), [](const ZFisi& a, const ZFisi& b) {
        return a.tarih != b.tarih ? a.tarih < b.tarih : a.no < b.no;
    });
    altyapi::KurusToplami brut;
    for (const ZFisi& f : S.fisler) brut += f.tutar;
    S.toplam_brut = brut.tl();
    const int uyari = int(_sayi(_al(S.kayit_gecmis, "uyari")).value_or(0));
    if (uyari != 0)
        S.uyarilar << QStringLiteral("Son koşuda %1 uyarı vardı — metinleri Aktarım Raporu'nda.").arg(uyari);
    return S;
}

} // namespace

std::optional<ZSonucu> z_kayitli_ozet(const QString& firma) {
    try {
        (void)kayitli;
        const QString dizin = _dizin(firma);
        std::optional<firma::Cikti> son;
        for (const firma::Cikti& c : firma::ciktilar(firma))
            if (c.tur == ic::Z_MODULU) {
                son = c;
                break;
            }
        if (!son) return std::nullopt;
        const QString ad = QFileInfo(son->yol).fileName();
        if (gecmis_deposu::arsivli_anahtarlar(firma, ic::Z_MODULU).contains(ad)) return std::nullopt;
        const Json uretim = _son_uretim_oku(dizin);
        if (!uretim.empty()) {
            if (_metin(_al(uretim, "xlsx")) != ad) return std::nullopt;
        } else if (son->rapor_hafizada) {
            return std::nullopt;
        }

        const Imza imza{ns(son->yol), ns(son->kural_yolu), ns(gecmis::dosya_yolu(dizin))};
        const Anahtar anahtar{firma_onbellegi::mutlak(dizin), firma_onbellegi::mutlak(son->yol)};
        Onbellek& o = onbellek();
        {
            std::lock_guard<std::mutex> k(o.m);
            const auto it = o.kayitlar.find(anahtar);
            if (it != o.kayitlar.end() && it->second.first == imza) return it->second.second;
        }
        std::optional<ZSonucu> S = ozet_kur(firma, dizin, *son);
        if (!S) return std::nullopt;
        std::lock_guard<std::mutex> k(o.m);
        o.kayitlar[anahtar] = {imza, *S};
        return S;
    } catch (...) {
        firma::_yutulan_hata("Z kayıtlı özeti", std::current_exception());
        return std::nullopt;
    }
}

int onbellek_dus(const QString& firma) {
    try {
        return firma_onbellegi::dus(onbellek().m, onbellek().kayitlar, firma);
    } catch (...) {
        return 0;
    }
}

} // namespace cekirdek::z_akis
