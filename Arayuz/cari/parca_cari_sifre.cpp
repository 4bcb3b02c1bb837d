#include "Arayuz/cari/parca_cari_sifre.h"

#include "Altyapi/sistem.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace arayuz::cari {

namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;

namespace {

const QString GIB_IVD = QStringLiteral("gib_ivd");
const QString SGK = QStringLiteral("sgk");
const QString ISYERI = QStringLiteral("isyeri");
const QString NE_ICIN = QStringLiteral("ad");
const QString WEB_ADRESI = QStringLiteral("adres");

const QString BILGI =
    QStringLiteral("Şifreler bu bilgisayarın Windows Kimlik Bilgisi kasasında saklanır — dosyaya ve yedeğe yazılmaz, "
                   "başka bilgisayara taşınmaz. Kartın 'Kaydet' düğmesiyle kaydedilir.");
const QString VELON_IPUCU =
    QStringLiteral("GİB şifresini Velon › Toplu Beyanname › GİB Şirket listesinden, SGK e-Bildirge bilgilerini Velon › "
                   "E-Bildirge Şifre Dosyası ekranından okur ve bu formu doldurur. Velon'da hiçbir şey değişmez; kalıcı "
                   "olması için kartın 'Kaydet'ine basın.");

// The trimmed non-empty fields as a JSON object (keys sorted by the map).
nlohmann::json temiz_nesne(const ms::Degerler& d, const std::vector<ms::Alan>& alanlar) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : ms::_temiz(d, alanlar)) j[k.toStdString()] = v.toStdString();
    return j;
}

nlohmann::json temiz_liste(const QList<ms::Degerler>& l, const std::vector<ms::Alan>& alanlar) {
    nlohmann::json a = nlohmann::json::array();
    for (const ms::Degerler& d : l)
        if (auto j = temiz_nesne(d, alanlar); !j.empty()) a.push_back(std::move(j));
    return a;
}

ms::Degerler degerler(const SifreSekmesi::Satirlar& s) {
    ms::Degerler d;
    for (const auto& [kod, satir] : s) d.insert(kod, satir->metin());
    return d;
}

QString yazili(const QString& s) { return s.trimmed(); }

QString ek_basligi(const QString& isyeri) {
    const QString t = isyeri.trimmed();
    return QStringLiteral("SGK İşveren — %1").arg(t.isEmpty() ? QStringLiteral("ek işyeri") : t);
}

} // namespace

QString sifre_imzasi(const ms::SifreSeti& veri) {
    nlohmann::json p = nlohmann::json::object();
    for (const ms::Portal& portal : ms::PORTALLAR())
        if (auto j = temiz_nesne(veri.portal(portal.kod), portal.alanlar); !j.empty()) p[portal.kod.toStdString()] = j;
    const nlohmann::json imza{{"p", p},
                              {"d", temiz_liste(veri.diger, ms::DIGER_ALANLAR())},
                              {"s", temiz_liste(veri.sgk_ek, ms::SGK_EK_ALANLAR())}};
    return QString::fromStdString(imza.dump());
}

QString site_adresi(const QString& adres) {
    QString a = adres.trimmed();
    if (a.isEmpty()) return {};
    if (!a.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        a.prepend(QStringLiteral("https://"));
    // Only a web page reaches the desktop: anything else handed to the shell could start a
    // program or open a local file.
    const QUrl u(a, QUrl::StrictMode);
    const QString sema = u.scheme().toLower();
    if (!u.isValid() || (sema != QLatin1String("http") && sema != QLatin1String("https")) || u.host().isEmpty() ||
        !u.userInfo().isEmpty())
        return {};
    return a;
}

QString portal_adresi(const QString& portal_kod) {
    if (portal_kod == GIB_IVD) return cekirdek::ebeyan_api::dijital_vd_adresi();
    if (portal_kod == SGK) return cekirdek::ebeyan_api::sgk_ebildirge_adresi();
    return ms::PORTAL().value(portal_kod).adres;
}

// ---- Field row ----

_AlanSatiri::_AlanSatiri(const ms::Alan& a, const QString& deger, QWidget* ust) : QWidget(ust), alan(a) {
    auto* y = new QHBoxLayout(this);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(4);
    kutu = new QLineEdit(deger, this);
    kutu->setMaxLength(ms::_ALAN_SINIRI);
    kutu->setMinimumWidth(120);
    y->addWidget(kutu, 1);
    if (alan.gizli) {
        kutu->setEchoMode(QLineEdit::Password);
        dugme_goster = bicim::kucuk_dugme(QStringLiteral("Göster"), {}, this);
        dugme_goster->setCheckable(true);
        connect(dugme_goster, &QPushButton::toggled, this, [this](bool acik) {
            kutu->setEchoMode(acik ? QLineEdit::Normal : QLineEdit::Password);
            dugme_goster->setText(acik ? QStringLiteral("Gizle") : QStringLiteral("Göster"));
        });
        y->addWidget(dugme_goster);
    }
    dugme_kopyala = bicim::kucuk_dugme(
        QStringLiteral("Kopyala"), QStringLiteral("Panoya kopyalar (%1 sn sonra panodan silinir).").arg(SifreSekmesi::_PANO_SN),
        this);
    y->addWidget(dugme_kopyala);
    connect(kutu, &QLineEdit::textChanged, this, &_AlanSatiri::degisti);
    connect(dugme_kopyala, &QPushButton::clicked, this, [this] { Q_EMIT kopyala_istendi(kutu->text()); });
}

QString _AlanSatiri::metin() const { return kutu->text(); }

void _AlanSatiri::metin_yaz(const QString& m) { kutu->setText(m); }

// ---- The tab ----

SifreSekmesi::SifreSekmesi(const QString& kimlik, QWidget* ust) : QWidget(ust), kimlik_(kimlik) {
    try {
        veri = ms::oku(kimlik_);
    } catch (const ms::SifreHatasi& e) {
        veri = {};
        okunamadi = e.cumle();
    } catch (...) {
        veri = {};
        okunamadi = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    _ilk = sifre_imzasi(veri);

    auto* dis = new QVBoxLayout(this);
    bilgi_etiketi = new QLabel(BILGI, this);
    bilgi_etiketi->setObjectName(QStringLiteral("altbaslik"));
    bilgi_etiketi->setWordWrap(true);
    dis->addWidget(bilgi_etiketi);

    auto* velon_satiri = new QHBoxLayout;
    dugme_velon = new QPushButton(QStringLiteral("Şifreleri Velon'dan Al"), this);
    dugme_velon->setToolTip(VELON_IPUCU);
    connect(dugme_velon, &QPushButton::clicked, this, &SifreSekmesi::_velon);
    velon_satiri->addWidget(dugme_velon);
    velon_satiri->addStretch(1);
    dis->addLayout(velon_satiri);
    serit_yeri = new QVBoxLayout;
    serit_yeri->setContentsMargins(0, 0, 0, 0);
    dis->addLayout(serit_yeri);

    not_etiketi = new QLabel(this);
    not_etiketi->setWordWrap(true);
    not_etiketi->setTextFormat(Qt::PlainText);
    not_etiketi->hide();
    dis->addWidget(not_etiketi);

    kaydirma = new QScrollArea(this);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    auto* icerik = new QWidget;
    icerik_ = new QVBoxLayout(icerik);
    for (const ms::Portal& p : ms::PORTALLAR()) icerik_->addWidget(portal_kutusu(p, veri.portal(p.kod)));
    auto* baslik = new QLabel(QStringLiteral("DİĞER ŞİFRELER"));
    baslik->setObjectName(QStringLiteral("kartBaslik"));
    diger_basligi_ = baslik;
    icerik_->addWidget(baslik);
    auto* ekle_satiri = new QWidget;
    auto* es = new QHBoxLayout(ekle_satiri);
    es->setContentsMargins(0, 0, 0, 0);
    dugme_diger_ekle = new QPushButton(QStringLiteral("+ Başka Şifre Ekle"), ekle_satiri);
    dugme_diger_ekle->setToolTip(QStringLiteral("Banka internet şubesi, belediye, ticaret odası… listede olmayan her şifre."));
    connect(dugme_diger_ekle, &QPushButton::clicked, this, [this] { diger_ekle(); });
    es->addWidget(dugme_diger_ekle);
    es->addStretch(1);
    icerik_->addWidget(ekle_satiri);
    icerik_->addStretch(1);
    for (const ms::Degerler& d : veri.sgk_ek) sgk_ek_kutusu(d);
    for (const ms::Degerler& d : veri.diger) diger_kutusu(d);
    kaydirma->setWidget(icerik);
    dis->addWidget(kaydirma, 1);

    // The Velon button: only where Velon is among the office's programs (a settings read that
    // fails counts as chosen) and the vault answered.
    bool velon = true;
    try {
        velon = cekirdek::ayarlar::muhasebe_programlari().contains(QStringLiteral("velon"));
    } catch (...) {
        velon = true;
    }
    dugme_velon->setVisible(velon && okunamadi.isEmpty());
    if (!okunamadi.isEmpty()) {
        _not(QStringLiteral("⚠ ") + okunamadi);
        kaydirma->setEnabled(false);
    }
}

_AlanSatiri* SifreSekmesi::satir(const ms::Alan& a, const QString& deger) {
    auto* s = new _AlanSatiri(a, deger);
    connect(s, &_AlanSatiri::degisti, this, &SifreSekmesi::degisti);
    connect(s, &_AlanSatiri::kopyala_istendi, this, &SifreSekmesi::_kopyala);
    return s;
}

QGroupBox* SifreSekmesi::portal_kutusu(const ms::Portal& p, const ms::Degerler& d) {
    auto* kutu = new QGroupBox(p.ad);
    auto* form = new QFormLayout(kutu);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setContentsMargins(10, 16, 10, 8);  // the first row clear of the titled frame
    Satirlar& satirlar = portal_satirlari[p.kod];
    for (const ms::Alan& a : p.alanlar) {
        _AlanSatiri* s = satir(a, d.value(a.kod));
        satirlar[a.kod] = s;
        form->addRow(a.etiket, s);
    }
    auto* alt = new QHBoxLayout;
    const QString adres = portal_adresi(p.kod);
    QPushButton* site = bicim::kucuk_dugme(QStringLiteral("Siteyi Aç"), adres, kutu);
    connect(site, &QPushButton::clicked, this, [this, kod = p.kod] { site_ac(portal_adresi(kod)); });
    dugme_site[p.kod] = site;
    alt->addWidget(site);
    if (p.kod == SGK) {
        dugme_isyeri_ekle = bicim::kucuk_dugme(
            QStringLiteral("+ İşyeri Ekle"),
            QStringLiteral("Firmanın başka bir SGK işyeri varsa (ayrı işyeri kodu ve şifreleriyle)."), kutu);
        connect(dugme_isyeri_ekle, &QPushButton::clicked, this, [this] { sgk_ek_ekle(); });
        alt->addWidget(dugme_isyeri_ekle);
    }
    alt->addStretch(1);
    form->addRow(alt);
    return kutu;
}

// A removable box: its title, one row per field, and the row of `site` and "Kaldır".
QGroupBox* SifreSekmesi::_ek_kutu_kur(const QString& baslik, const std::vector<ms::Alan>& alanlar, const ms::Degerler& d,
                                      Satirlar& satirlar, QFormLayout*& form) {
    auto* kutu = new QGroupBox(baslik);
    form = new QFormLayout(kutu);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setContentsMargins(10, 16, 10, 8);  // the first row clear of the titled frame
    for (const ms::Alan& a : alanlar) {
        _AlanSatiri* s = satir(a, d.value(a.kod));
        satirlar[a.kod] = s;
        form->addRow(a.etiket, s);
    }
    return kutu;
}

void SifreSekmesi::_site_ve_kaldir(QGroupBox* kutu, QFormLayout* form, QPushButton* site) {
    auto* alt = new QHBoxLayout;
    QPushButton* sil = new QPushButton(QStringLiteral("Kaldır"), kutu);
    sil->setObjectName(QStringLiteral("satirIslemSil"));
    sil->setToolTip(QStringLiteral("Kartı kaydedince kasadan silinir."));
    connect(sil, &QPushButton::clicked, this, [this, kutu] { kaldir(kutu); });
    alt->addWidget(site);
    alt->addWidget(sil);
    alt->addStretch(1);
    form->addRow(alt);
}

QGroupBox* SifreSekmesi::sgk_ek_kutusu(const ms::Degerler& d) {
    Satirlar satirlar;
    QFormLayout* form = nullptr;
    QGroupBox* kutu = _ek_kutu_kur(ek_basligi(d.value(ISYERI)), ms::SGK_EK_ALANLAR(), d, satirlar, form);
    _AlanSatiri* isyeri = satirlar[ISYERI];
    isyeri->kutu->setPlaceholderText(QStringLiteral("ör. Gebze Şubesi"));
    connect(isyeri->kutu, &QLineEdit::textChanged, kutu, [kutu](const QString& t) { kutu->setTitle(ek_basligi(t)); });
    QPushButton* site = bicim::kucuk_dugme(QStringLiteral("Siteyi Aç"), portal_adresi(SGK), kutu);
    connect(site, &QPushButton::clicked, this, [this] { site_ac(portal_adresi(SGK)); });
    _site_ve_kaldir(kutu, form, site);
    // After the SGK box and the extra workplaces before it.
    icerik_->insertWidget(icerik_->indexOf(diger_basligi_), kutu);
    sgk_ek_kutulari.emplace_back(kutu, satirlar);
    return kutu;
}

QGroupBox* SifreSekmesi::diger_kutusu(const ms::Degerler& d) {
    Satirlar satirlar;
    QFormLayout* form = nullptr;
    QGroupBox* kutu = _ek_kutu_kur(d.value(NE_ICIN), ms::DIGER_ALANLAR(), d, satirlar, form);
    _AlanSatiri* ne = satirlar[NE_ICIN];
    ne->kutu->setPlaceholderText(QStringLiteral("ör. Banka internet şubesi"));
    connect(ne->kutu, &QLineEdit::textChanged, kutu, [kutu](const QString& t) { kutu->setTitle(t); });
    QPushButton* site = bicim::kucuk_dugme(QStringLiteral("Siteyi Aç"), {}, kutu);
    _AlanSatiri* adres = satirlar[WEB_ADRESI];
    connect(site, &QPushButton::clicked, this, [this, adres] { site_ac(adres->metin()); });
    _site_ve_kaldir(kutu, form, site);
    icerik_->insertWidget(icerik_->indexOf(dugme_diger_ekle->parentWidget()), kutu);
    diger_kutulari.emplace_back(kutu, satirlar);
    return kutu;
}

// A user's new box of `kutular`: refused with a note at `sinir`; the new box's `odak` field
// takes the focus.
QGroupBox* SifreSekmesi::_kutu_ekle(std::vector<std::pair<QGroupBox*, Satirlar>>& kutular, int sinir, const QString& siniri_asti,
                                    QGroupBox* (SifreSekmesi::*kur)(const ms::Degerler&), const QString& odak) {
    if (int(kutular.size()) >= sinir) {
        _not(siniri_asti);
        return nullptr;
    }
    QGroupBox* kutu = (this->*kur)({});
    kutular.back().second[odak]->kutu->setFocus();
    kaydirma->ensureWidgetVisible(kutu);
    Q_EMIT degisti();
    return kutu;
}

QGroupBox* SifreSekmesi::sgk_ek_ekle() {
    return _kutu_ekle(sgk_ek_kutulari, ms::SGK_EK_SINIRI,
                      QStringLiteral("En çok %1 ek SGK işyeri saklanabilir.").arg(ms::SGK_EK_SINIRI), &SifreSekmesi::sgk_ek_kutusu,
                      ISYERI);
}

QGroupBox* SifreSekmesi::diger_ekle() {
    return _kutu_ekle(diger_kutulari, ms::DIGER_SINIRI, QStringLiteral("En çok %1 ek şifre saklanabilir.").arg(ms::DIGER_SINIRI),
                      &SifreSekmesi::diger_kutusu, NE_ICIN);
}

void SifreSekmesi::kaldir(QGroupBox* kutu) {
    for (auto* l : {&sgk_ek_kutulari, &diger_kutulari})
        for (auto it = l->begin(); it != l->end(); ++it)
            if (it->first == kutu) {
                l->erase(it);
                icerik_->removeWidget(kutu);
                kutu->hide();
                kutu->deleteLater();
                Q_EMIT degisti();
                return;
            }
}

ms::SifreSeti SifreSekmesi::topla() const {
    ms::SifreSeti s;
    for (const ms::Portal& p : ms::PORTALLAR()) {
        const auto it = portal_satirlari.find(p.kod);
        s.portal_koy(p.kod, it == portal_satirlari.end() ? ms::Degerler{} : degerler(it->second));
    }
    for (const auto& [kutu, satirlar] : diger_kutulari) s.diger << degerler(satirlar);
    for (const auto& [kutu, satirlar] : sgk_ek_kutulari) s.sgk_ek << degerler(satirlar);
    return s;
}

bool SifreSekmesi::degisti_mi() const {
    if (!okunamadi.isEmpty()) return false;
    return sifre_imzasi(topla()) != _ilk;
}

QString SifreSekmesi::kaydet() {
    if (!degisti_mi()) return {};
    const ms::SifreSeti yeni = topla();
    try {
        ms::kaydet(kimlik_, yeni);
    } catch (const ms::SifreHatasi& e) {
        return e.cumle();
    } catch (...) {
        return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    veri = yeni;
    _ilk = sifre_imzasi(yeni);
    return {};
}

void SifreSekmesi::_not(const QString& metin) {
    not_etiketi->setText(metin);
    not_etiketi->setVisible(!metin.isEmpty());
}

void SifreSekmesi::site_ac(const QString& adres) {
    if (adres.trimmed().isEmpty()) return;
    const QString url = site_adresi(adres);
    if (url.isEmpty()) {
        _not(QStringLiteral("⚠ Bu adres bir web sayfası değil, açılmadı: %1").arg(adres.trimmed()));
        return;
    }
    if (!altyapi::kabukla_ac(url))
        _not(QStringLiteral("⚠ Sayfa tarayıcıda açılamadı — adresi tarayıcınıza kendiniz yazın: %1").arg(url));
}

void SifreSekmesi::_kopyala(const QString& metin) {
    if (metin.isEmpty()) return;
    QGuiApplication::clipboard()->setText(metin);
    _not(QStringLiteral("Panoya kopyalandı — %1 sn sonra silinecek.").arg(_PANO_SN));
    // Each copy clears only its own text, and only when nothing was copied over it meanwhile.
    QTimer::singleShot(pano_suresi_ms, QGuiApplication::instance(), [metin] {
        QClipboard* pano = QGuiApplication::clipboard();
        if (pano && pano->text() == metin) pano->clear();
    });
}

void SifreSekmesi::_velon() {
    if (!velon_iste) {
        _not(QStringLiteral("⚠ Velon bağlantısı bu pencereden kullanılamıyor."));
        return;
    }
    velon_iste();
}

QStringList SifreSekmesi::velon_uygula(const Json& sonuc) {
    QStringList degisen;
    // A non-empty value that differs from the box's trimmed text replaces it; empty never clears.
    auto doldur = [](_AlanSatiri* s, const Json& kaynak, const QString& kod) {
        if (!s || !kaynak.is_object()) return false;
        const auto it = kaynak.find(kod.toStdString());
        if (it == kaynak.end() || !it->is_string()) return false;
        const QString v = yazili(altyapi::qs(it->get<std::string>()));
        if (v.isEmpty() || yazili(s->metin()) == v) return false;
        s->metin_yaz(v);
        return true;
    };
    bool geldi = false;
    const auto gib_it = sonuc.is_object() ? sonuc.find("gib") : sonuc.end();
    if (sonuc.is_object() && gib_it != sonuc.end() && gib_it->is_object()) {
        geldi = true;
        for (const ms::Alan& a : ms::PORTAL().value(GIB_IVD).alanlar)
            if (doldur(portal_satirlari[GIB_IVD][a.kod], *gib_it, a.kod)) degisen << QStringLiteral("GİB ") + a.etiket;
    }
    const auto sgk_it = sonuc.is_object() ? sonuc.find("sgk") : sonuc.end();
    if (sonuc.is_object() && sgk_it != sonuc.end() && sgk_it->is_array() && !sgk_it->empty()) {
        geldi = true;
        const std::vector<ms::Alan>& sgk_alanlari = ms::PORTAL().value(SGK).alanlar;
        bool ilk = true;
        for (const Json& e : *sgk_it) {
            if (!e.is_object()) continue;
            if (ilk) {
                ilk = false;
                for (const ms::Alan& a : sgk_alanlari)
                    if (doldur(portal_satirlari[SGK][a.kod], e, a.kod)) degisen << QStringLiteral("SGK ") + a.etiket;
                continue;
            }
            const auto ad_it = e.find("isyeri");
            const QString isyeri = ad_it != e.end() && ad_it->is_string() ? yazili(altyapi::qs(ad_it->get<std::string>())) : QString();
            Satirlar* hedef = nullptr;
            for (auto& [kutu, satirlar] : sgk_ek_kutulari)
                if (yazili(satirlar[ISYERI]->metin()).toUpper() == isyeri.toUpper()) {
                    hedef = &satirlar;
                    break;
                }
            if (!hedef) {
                if (int(sgk_ek_kutulari.size()) >= ms::SGK_EK_SINIRI) break;
                ms::Degerler d;
                d.insert(ISYERI, isyeri);
                sgk_ek_kutusu(d);
                hedef = &sgk_ek_kutulari.back().second;
                degisen << QStringLiteral("SGK işyeri %1").arg(isyeri);
            }
            for (const ms::Alan& a : sgk_alanlari)
                if (doldur((*hedef)[a.kod], e, a.kod)) degisen << QStringLiteral("SGK %1 %2").arg(isyeri, a.etiket);
        }
    }
    auto cumleler = [&](const char* ad) {
        QStringList l;
        const auto it = sonuc.is_object() ? sonuc.find(ad) : sonuc.end();
        if (it != sonuc.end() && it->is_array())
            for (const Json& x : *it)
                if (x.is_string() && !x.get<std::string>().empty()) l << altyapi::qs(x.get<std::string>());
        return l;
    };
    const QStringList notlar = cumleler("notlar");
    QStringList bilgiler = cumleler("bilgiler");
    QString metin;
    if (!degisen.isEmpty())
        metin = QStringLiteral("✔ Velon'dan %1 alan dolduruldu — kalıcı olması için kartın 'Kaydet'ine basın.")
                    .arg(degisen.size());
    else if (geldi)
        metin = QStringLiteral("✔ Velon'daki şifreler bu kartla zaten aynı.");
    else if (!notlar.isEmpty())
        metin = QStringLiteral("✕ Şifreler Velon'dan alınamadı.");
    else {
        metin = QStringLiteral("Velon'da bu firmanın GİB ve SGK şifresi girilmemiş.");
        bilgiler.clear();
    }
    if (!bilgiler.isEmpty()) metin += QStringLiteral("  ") + bilgiler.join(u' ');
    if (!notlar.isEmpty()) metin += QStringLiteral("  ⚠ ") + notlar.join(u' ');
    _not(metin);
    if (!degisen.isEmpty()) Q_EMIT degisti();
    return degisen;
}

} // namespace arayuz::cari
