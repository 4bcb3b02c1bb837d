#include "Cekirdek/cari/musteri_sifre.h"

#include "Altyapi/json_yazici.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <algorithm>
#include <optional>

namespace cekirdek::musteri_sifre {

const std::vector<Alan>& EBEYAN_ALANLARI() {
    static const std::vector<Alan> a{
        {QStringLiteral("kullanici"), QStringLiteral("Kullanıcı Kodu"), false},
        {QStringLiteral("parola"), QStringLiteral("Parola"), true},
        {QStringLiteral("sifre"), QStringLiteral("Şifre (Dijital VD — 6 rakam)"), true},
    };
    return a;
}

QMap<QString, QString> ebeyan_oku() {
    const auto k = _kasa();
    QMap<QString, QString> sonuc;
    for (const Alan& a : EBEYAN_ALANLARI()) sonuc.insert(a.kod, QString());
    const kasa::KasaSonucu s = k->oku(EBEYAN_HESABI);
    if (s.durum == kasa::KasaDurumu::KayitYok) return sonuc;
    if (!s.tamam()) _okuma_hatasi(s);
    const auto j = altyapi::json_coz(s.deger.toUtf8());
    if (!j || !j->is_object()) return sonuc;
    for (const Alan& a : EBEYAN_ALANLARI()) {
        const auto it = j->find(altyapi::ss(a.kod));
        if (it == j->end()) continue;
        if (it->is_string()) sonuc[a.kod] = altyapi::qs(it->get<std::string>()).trimmed();
        else if (!it->is_null()) sonuc[a.kod] = altyapi::qs(it->dump()).trimmed();
    }
    return sonuc;
}

bool ebeyan_kayitli() {
    try {
        const auto d = ebeyan_oku();
        return !d.value(QStringLiteral("kullanici")).isEmpty() &&
               (!d.value(QStringLiteral("sifre")).isEmpty() || !d.value(QStringLiteral("parola")).isEmpty());
    } catch (...) {
        return false;
    }
}

void ebeyan_kaydet(const QMap<QString, QString>& degerler) {
    const auto kayitli = ebeyan_oku();
    QList<std::pair<QString, QString>> yeni;
    QStringList eksik;
    for (const Alan& a : EBEYAN_ALANLARI()) {
        QString v = degerler.value(a.kod).trimmed();
        if (v.isEmpty()) v = kayitli.value(a.kod);
        if (v.size() > ALAN_SINIRI) throw SifreHatasi(QStringLiteral("%1 çok uzun.").arg(a.etiket));
        if (v.isEmpty()) eksik << a.etiket;
        yeni.append({a.kod, v});
    }
    if (!eksik.isEmpty()) throw SifreHatasi(QStringLiteral("Eksik: %1.").arg(eksik.join(QStringLiteral(", "))));
    _yaz(_kasa(), EBEYAN_HESABI, _girdi_metni(yeni), QStringLiteral("e-Beyanname"));
}

void ebeyan_sil() { _sil_hesap(EBEYAN_HESABI); }

} // namespace cekirdek::musteri_sifre

// ---- Clients' portal passwords ----

namespace cekirdek::musteri_sifre {

namespace {

const QString GIB_IVD = QStringLiteral("gib_ivd");
const QString SGK = QStringLiteral("sgk");
const QString DIGER_EKI = QStringLiteral("diger_%1");
const QString SGK_EKI = QStringLiteral("sgk_ek_%1");

// An entry read from the vault as a map, or nothing when it is absent or not such a map. A
// vault that answers with a failure raises: an empty form shown for a locked vault would be
// saved over the stored passwords.
std::optional<altyapi::Json> girdi_oku(const std::shared_ptr<kasa::Kasa>& k, const QString& hesap) {
    kasa::KasaSonucu s;
    try {
        s = k->oku(hesap);
    } catch (...) {
        s = {kasa::KasaDurumu::Hata, {}, QStringLiteral("istisna")};
    }
    if (s.durum == kasa::KasaDurumu::KayitYok) return std::nullopt;
    if (!s.tamam()) _okuma_hatasi(s);
    if (s.deger.isEmpty()) return std::nullopt;
    const auto j = altyapi::json_coz(s.deger.toUtf8());
    if (!j || !j->is_object()) return std::nullopt;
    return j;
}

Degerler alanlara(const altyapi::Json& j, const std::vector<Alan>& alanlar) {
    Degerler d;
    for (const Alan& a : alanlar) {
        const auto it = j.find(altyapi::ss(a.kod));
        QString v;
        if (it != j.end()) {
            if (it->is_string()) v = altyapi::qs(it->get<std::string>());
            else if (!it->is_null()) v = altyapi::qs(it->dump());
        }
        d.insert(a.kod, v);
    }
    return d;
}

bool alan_uzun(const QList<std::pair<QString, QString>>& t) {
    return std::any_of(t.begin(), t.end(), [](const auto& p) { return p.second.size() > ALAN_SINIRI; });
}
bool kayit_uzun(const QList<std::pair<QString, QString>>& t) { return _girdi_metni(t).size() > _KAYIT_SINIRI; }

QList<QList<std::pair<QString, QString>>> dolu_bloklar(const QList<Degerler>& l, const std::vector<Alan>& alanlar) {
    QList<QList<std::pair<QString, QString>>> r;
    for (const Degerler& d : l)
        if (auto t = _temiz(d, alanlar); !t.isEmpty()) r << t;
    return r;
}

} // namespace

Degerler SifreSeti::portal(const QString& kod) const {
    for (const auto& [k, d] : portallar)
        if (k == kod) return d;
    return {};
}

void SifreSeti::portal_koy(const QString& kod, const Degerler& d) {
    for (auto& [k, v] : portallar)
        if (k == kod) {
            v = d;
            return;
        }
    portallar.append({kod, d});
}

const std::vector<Portal>& PORTALLAR() {
    static const std::vector<Portal> l{
        {GIB_IVD, QStringLiteral("GİB Dijital Vergi Dairesi (İnteraktif)"),
         QStringLiteral("https://" KALEMTO_IVD_SUNUCUSU "/portal/login"),
         {{QStringLiteral("kullanici"), QStringLiteral("Kullanıcı Kodu / TCKN"), false},
          {QStringLiteral("parola"), QStringLiteral("Şifre (6 rakam)"), true}}},
        {SGK, QStringLiteral("SGK İşveren (e-Bildirge · e-Tebligat)"),
         ebeyan_api::SGK_EBILDIRGE,
         {{QStringLiteral("kullanici"), QStringLiteral("Kullanıcı Adı"), false},
          {QStringLiteral("isyeri_kodu"), QStringLiteral("İşyeri Kodu"), false},
          {QStringLiteral("sistem_sifresi"), QStringLiteral("Sistem Şifresi"), true},
          {QStringLiteral("isyeri_sifresi"), QStringLiteral("İşyeri Şifresi"), true}}},
    };
    return l;
}

const QMap<QString, Portal>& PORTAL() {
    static const QMap<QString, Portal> m = [] {
        QMap<QString, Portal> r;
        for (const Portal& p : PORTALLAR()) r.insert(p.kod, p);
        return r;
    }();
    return m;
}

const std::vector<Alan>& SGK_EK_ALANLAR() {
    static const std::vector<Alan> l = [] {
        std::vector<Alan> a{{QStringLiteral("isyeri"), QStringLiteral("İşyeri"), false}};
        for (const Alan& x : PORTAL().value(SGK).alanlar) a.push_back(x);
        return a;
    }();
    return l;
}

const std::vector<Alan>& DIGER_ALANLAR() {
    static const std::vector<Alan> l{{QStringLiteral("ad"), QStringLiteral("Ne için"), false},
                                     {QStringLiteral("adres"), QStringLiteral("Web adresi"), false},
                                     {QStringLiteral("kullanici"), QStringLiteral("Kullanıcı"), false},
                                     {QStringLiteral("parola"), QStringLiteral("Şifre"), true},
                                     {QStringLiteral("not"), QStringLiteral("Not"), false}};
    return l;
}

const QStringList& ESKI_PORTALLAR() {
    static const QStringList l{QStringLiteral("ebeyanname"), QStringLiteral("edevlet")};
    return l;
}

QString _hesap(const QString& kimlik, const QString& ek) {
    QString id;
    for (const QChar c : kimlik)
        if (c.isLetterOrNumber()) id.append(c);
    return QStringLiteral("cari_%1_%2").arg(id, ek);
}

QList<std::pair<QString, QString>> _temiz(const Degerler& d, const std::vector<Alan>& alanlar) {
    QList<std::pair<QString, QString>> l;
    for (const Alan& a : alanlar) {
        const QString v = d.value(a.kod).trimmed();
        if (!v.isEmpty()) l.append({a.kod, v});
    }
    return l;
}

SifreSeti oku(const QString& kimlik) {
    const auto k = _kasa();
    SifreSeti s;
    for (const Portal& p : PORTALLAR())
        if (const auto j = girdi_oku(k, _hesap(kimlik, p.kod))) s.portallar.append({p.kod, alanlara(*j, p.alanlar)});
    for (int n = 0; n < DIGER_SINIRI; ++n) {
        const auto j = girdi_oku(k, _hesap(kimlik, DIGER_EKI.arg(n)));
        if (!j) break;
        s.diger << alanlara(*j, DIGER_ALANLAR());
    }
    for (int n = 0; n < SGK_EK_SINIRI; ++n) {
        const auto j = girdi_oku(k, _hesap(kimlik, SGK_EKI.arg(n)));
        if (!j) break;
        s.sgk_ek << alanlara(*j, SGK_EK_ALANLAR());
    }
    return s;
}

QStringList dogrula(const SifreSeti& veri) {
    QStringList l;
    for (const auto& [kod, d] : veri.portallar) {
        if (!PORTAL().contains(kod)) {
            l << QStringLiteral("Tanınmayan portal: %1").arg(kod);
            continue;
        }
        const Portal& p = PORTAL()[kod];
        const auto t = _temiz(d, p.alanlar);
        if (alan_uzun(t)) l << QStringLiteral("%1: bir alan çok uzun.").arg(p.ad);
        else if (kayit_uzun(t)) l << QStringLiteral("%1: bilgiler çok uzun.").arg(p.ad);
    }
    const auto diger = dolu_bloklar(veri.diger, DIGER_ALANLAR());
    if (diger.size() > DIGER_SINIRI) l << QStringLiteral("En çok %1 ek şifre saklanabilir.").arg(DIGER_SINIRI);
    for (int i = 0; i < diger.size(); ++i) {
        const auto& t = diger[i];
        const bool adli = std::any_of(t.begin(), t.end(), [](const auto& p) { return p.first == QLatin1String("ad"); });
        if (!adli) l << QStringLiteral("%1. ek şifrede 'Ne için' boş.").arg(i + 1);
        if (alan_uzun(t) || kayit_uzun(t)) l << QStringLiteral("%1. ek şifre çok uzun.").arg(i + 1);
    }
    const auto ek = dolu_bloklar(veri.sgk_ek, SGK_EK_ALANLAR());
    if (ek.size() > SGK_EK_SINIRI) l << QStringLiteral("En çok %1 ek SGK işyeri saklanabilir.").arg(SGK_EK_SINIRI);
    for (int i = 0; i < ek.size(); ++i)
        if (alan_uzun(ek[i]) || kayit_uzun(ek[i])) l << QStringLiteral("SGK %1. işyeri bilgileri çok uzun.").arg(i + 2);
    return l;
}

void _sil(const std::shared_ptr<kasa::Kasa>& k, const QString& kimlik, const QString& ek) {
    try {
        if (k) k->sil(_hesap(kimlik, ek));
    } catch (...) {
    }
}

void kaydet(const QString& kimlik, const SifreSeti& veri) {
    if (const QStringList red = dogrula(veri); !red.isEmpty()) throw SifreHatasi(red.join(u' '));
    const auto k = _kasa();
    for (const Portal& p : PORTALLAR()) {
        const auto t = _temiz(veri.portal(p.kod), p.alanlar);
        if (t.isEmpty()) _sil(k, kimlik, p.kod);
        else _yaz(k, _hesap(kimlik, p.kod), _girdi_metni(t), p.ad);
    }
    for (const QString& eski : ESKI_PORTALLAR()) _sil(k, kimlik, eski);
    const auto diger = dolu_bloklar(veri.diger, DIGER_ALANLAR());
    for (int i = 0; i < diger.size(); ++i)
        _yaz(k, _hesap(kimlik, DIGER_EKI.arg(i)), _girdi_metni(diger[i]), QStringLiteral("ek şifre %1").arg(i + 1));
    for (int i = int(diger.size()); i < DIGER_SINIRI; ++i) _sil(k, kimlik, DIGER_EKI.arg(i));
    const auto ek = dolu_bloklar(veri.sgk_ek, SGK_EK_ALANLAR());
    for (int i = 0; i < ek.size(); ++i)
        _yaz(k, _hesap(kimlik, SGK_EKI.arg(i)), _girdi_metni(ek[i]), QStringLiteral("SGK %1. işyeri").arg(i + 2));
    for (int i = int(ek.size()); i < SGK_EK_SINIRI; ++i) _sil(k, kimlik, SGK_EKI.arg(i));
}

bool portal_hazir(const SifreSeti& veri, const QString& portal_kod) {
    if (!PORTAL().contains(portal_kod)) return false;
    const Degerler d = veri.portal(portal_kod);
    const Portal& p = PORTAL()[portal_kod];
    return std::all_of(p.alanlar.begin(), p.alanlar.end(), [&](const Alan& a) { return !d.value(a.kod).trimmed().isEmpty(); });
}

} // namespace cekirdek::musteri_sifre
