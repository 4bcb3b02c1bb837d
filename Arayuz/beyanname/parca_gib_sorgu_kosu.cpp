// The query tab's robot run: the checks before a start, the busy gate, the robot's lines, the
// security-code bridge, stopping, and the result file folded into the office query store.
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Arayuz/beyanname/gib_robot_satiri.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/velon/velon_sifre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>

namespace arayuz {

namespace gs = cekirdek::gib_sorgu;
namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;
using altyapi::qs;
using altyapi::ss;

namespace {

const QString SONUC_ONEKI = QStringLiteral("gib_");
const QString KAYDEDILEMEDI = QStringLiteral("Sonuçlar kaydedilemedi — GİB sorgu kayıtları dosyası şu an açılamıyor ya da yazılamıyor.");

const Json& al(const Json& j, const char* ad) { return json_alani(j, ad); }

QString metin(const Json& j, const char* ad) { return json_metni(j, ad); }

bool var(const Json& j, const char* ad) { return j.is_object() && j.contains(ad); }

} // namespace

SorguSekmesi::~SorguSekmesi() {
    if (surec_ && surec_->state() != QProcess::NotRunning) {
        surec_->disconnect(this);
        surec_->kill();
        surec_->waitForFinished(3000);
    }
    klasoru_birak();
}

bool SorguSekmesi::calisiyor() const { return surec_ && surec_->state() != QProcess::NotRunning; }

QStringList SorguSekmesi::komut(const QStringList& sorgular, const QStringList& belge_idler, bool belge_oto,
                                const QList<int>& yillar, const QString& hedefler) const {
    return gs::komut(kimlik_(), _cikti, sorgular, belge_dizini(), belge_idler, belge_oto, yillar, hedefler);
}

void SorguSekmesi::klasoru_birak() {
    // The private folder of the result goes with whatever the robot left in it.
    if (!ozel_klasor_.isEmpty()) QDir(ozel_klasor_).removeRecursively();
    ozel_klasor_.clear();
}

bool SorguSekmesi::sorgula(const QStringList& sorgular, bool baslat, const QStringList& belge_idler, bool belge_oto,
                           const QList<int>& yillar, const QString& hedefler) {
    if (calisiyor()) return false;
    if (sifre_ && sifre_->degisti_mi()) {
        const QString hata = sifre_->kaydet();
        if (!hata.isEmpty()) {
            kapanis(QStringLiteral("⚠ Şifreler kaydedilemedi: ") + hata, true);
            return false;
        }
    }
    const bool ebeyan = sorgular == QStringList{QStringLiteral("ebeyan")} || sorgular == QStringList{QStringLiteral("ebeyan-donem")};
    if (ebeyan) {
        if (!ms::ebeyan_kayitli()) return false;
    } else if (!sifre_ || !ms::portal_hazir(sifre_->topla(), QStringLiteral("gib_ivd"))) {
        tazele();
        return false;
    }

    // A fresh folder of the current user's alone for the result: it holds client data.
    klasoru_birak();
    _cikti = cekirdek::velon_sifre::sonuc_yolu(SONUC_ONEKI);
    if (_cikti.isEmpty()) {
        kapanis(QStringLiteral("✕ Sonuç için geçici klasör açılamadı — sorgu başlatılmadı."), true);
        return false;
    }
    ozel_klasor_ = QFileInfo(_cikti).absolutePath();

    if (sorgular.contains(QStringLiteral("tebligat")) && klasor_isaretle_) {
        try {
            klasor_isaretle_();
        } catch (...) {
        }
    }
    const QStringList satir = komut(sorgular, belge_idler, belge_oto, yillar, hedefler);
    _belge_istegi = belge_idler;
    _durdu.clear();
    _son_satir.clear();
    bolucu_.temizle();
    kod_sayisi_ = 0;
    bitiyor_ = false;
    if (!baslat) return true;

    if (const QString ad = gib_kilidi::mesgul(this); !ad.isEmpty()) {
        klasoru_birak();
        kapanis(gib_kilidi::mesgul_metni(ad), true);
        return false;
    }

    auto* p = new QProcess(this);
    p->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p->setProcessChannelMode(QProcess::MergedChannels);
    connect(p, &QProcess::readyRead, this, [this, p] { _okunan(p->readAll()); });
    connect(p, &QProcess::finished, this, [this, p] {
        _okunan(p->readAll());
        _bitti();
    });
    surec_ = p;
    p->start(satir.first(), satir.mid(1));
    if (!p->waitForStarted(10000)) {
        // Nothing runs: no finish report will come, so the strip says so here.
        p->disconnect(this);
        p->deleteLater();
        surec_ = nullptr;
        klasoru_birak();
        kapanis(QStringLiteral("✕ GİB robotu başlatılamadı."), true);
        tazele();
        return false;
    }
    gib_kilidi::kaydet(this, gib_kilidi::CARI_SORGUSU);
    serit->basla(QStringLiteral("GİB'e bağlanılıyor…"));
    tazele();
    return true;
}

void SorguSekmesi::durdur() {
    if (!calisiyor()) return;
    surec_->kill();
    surec_->waitForFinished(3000);
}

void SorguSekmesi::_okunan(const QByteArray& bayt) {
    // Whole lines only: a line cut between two reads waits for its end.
    for (const QString& satir : bolucu_.ekle(bayt)) satir_isle(satir.trimmed());
}

void SorguSekmesi::satir_isle(const QString& s) {
    namespace gr = gib_robot_satiri;
    const gr::Satir l = gr::oku(s);
    switch (l.tur) {
    case gr::Satir::Tur::Kod:
        _captcha(l.metin);
        return;
    case gr::Satir::Tur::Durdu:
        _durdu = l.metin;
        serit->adim_yaz(_durdu);
        Q_EMIT durum(_durdu, false);
        return;
    case gr::Satir::Tur::Adim:
        _son_satir = l.metin;
        serit->adim_yaz(_son_satir);
        Q_EMIT durum(_son_satir, false);
        return;
    default:
        // Only the path this tab gave the robot is its result: the tab reads and deletes that
        // file, so an announced path of any other file is never taken.
        return;
    }
}

void SorguSekmesi::_captcha(const QString& resim) {
    ++kod_sayisi_;
    const QString bekle = QStringLiteral("Güvenlik kodu bekleniyor…");
    serit->adim_yaz(bekle);
    Q_EMIT durum(bekle, false);
    const QString cevap = gib_robot_satiri::kod_sor(resim, window(), kod_sayisi_);
    if (calisiyor()) surec_->write(cevap.toUtf8() + '\n');
    if (!cevap.isEmpty()) {
        serit->adim_yaz(QStringLiteral("Giriş yapılıyor…"));
        Q_EMIT durum(QStringLiteral("Giriş yapılıyor…"), false);
    }
}

void SorguSekmesi::kapanis(const QString& yazi, bool hata) {
    serit->bitir(yazi, hata);
    Q_EMIT durum(yazi, true);
}

void SorguSekmesi::_bitti() {
    if (bitiyor_) return;
    bitiyor_ = true;
    if (surec_) surec_->deleteLater();
    surec_ = nullptr;
    gib_kilidi::temizle();
    serit->cubuk->hide();
    serit->dugme->setText(QStringLiteral("Kapat"));
    if (!_cikti.isEmpty() && QFileInfo(_cikti).isFile()) sonuc_dosyasi_isle(_cikti);
    else if (!_durdu.isEmpty()) kapanis(QStringLiteral("✕ ") + _durdu, true);
    else
        kapanis(QStringLiteral("✕ Sorgu tamamlanamadı%1.")
                    .arg(_son_satir.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(_son_satir)),
                true);
    klasoru_birak();
    _belge_istegi.clear();
    tazele();
}

namespace {

// The robot's result file, read once and deleted right after, whatever it gave; nothing with
// the reason in `hata` when it cannot be read or holds no object.
std::optional<Json> sonuc_dosyasini_al(const QString& yol, QString& hata) {
    std::optional<Json> sonuc;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) hata = f.errorString();
    else {
        const QByteArray b = f.readAll();
        f.close();
        sonuc = altyapi::json_coz(b, &hata);
        if (sonuc && !sonuc->is_object()) {
            sonuc.reset();
            hata = QStringLiteral("nesne değil");
        }
    }
    QFile::remove(yol);
    return sonuc;
}

// The closing parts of the notification query: its count and the documents fetched.
void tebligat_parcalari(const Json& sorgular, const Json& kayit, int yeni, QStringList& parcalar) {
    if (var(sorgular, "tebligat") && al(kayit, "tebligat").is_object()) {
        const gs::TebligatOzeti oz = gs::tebligat_ozeti(kayit);
        parcalar << QStringLiteral("%1 tebligat (%2 okunmamış%3)")
                        .arg(QString::number(oz.toplam), QString::number(oz.okunmamis),
                             yeni > 0 ? QStringLiteral(", %1 YENİ").arg(yeni) : QString());
    }
    int belge_sayisi = 0;
    if (const Json& belgeler = al(al(sorgular, "tebligat"), "belgeler"); belgeler.is_object())
        for (const auto& [id, l] : belgeler.items())
            if (l.is_array()) belge_sayisi += int(l.size());
    if (belge_sayisi > 0) parcalar << QStringLiteral("%1 belge indirildi").arg(belge_sayisi);
}

// The registry, tax-plate and e-Beyanname answers for the card, with a closing part or an
// error of each.
Json ek_sonuclar(const Json& sorgular, QStringList& parcalar, QStringList& hatalar) {
    Json ek = Json::object();
    const std::pair<const char*, QString> ekler[] = {
        {"sicil", QStringLiteral("Sicil")}, {"levha", QStringLiteral("Vergi levhası")}, {"ebeyan", QStringLiteral("e-Beyanname")}};
    for (const auto& [ad, etiket] : ekler) {
        if (!var(sorgular, ad)) continue;
        const Json& r = al(sorgular, ad);
        ek[ad] = r;
        if (var(r, "hata")) {
            const Json& h = al(r, "hata");
            hatalar << QStringLiteral("%1: %2").arg(etiket, h.is_string() ? qs(h.get<std::string>()) : qs(h.dump()));
            continue;
        }
        const Json& v = al(r, "veri");
        if (std::string(ad) == "ebeyan") {
            int yil = 0;
            if (const Json& y = al(v, "yillar"); y.is_object())
                for (const auto& [k, e] : y.items())
                    if (var(e, "beyanname")) ++yil;
            parcalar << QStringLiteral("%1 yılın beyannamesi alındı").arg(yil);
        } else if (std::string(ad) == "sicil") {
            parcalar << QStringLiteral("sicil bilgileri alındı");
        } else if (const Json& yok = al(v, "yok"); yok.is_boolean() && yok.get<bool>()) {
            parcalar << QStringLiteral("GİB'de vergi levhası bulunamadı");
        } else {
            const Json& y = al(v, "yil");
            parcalar << QStringLiteral("%1 vergi levhası alındı")
                            .arg(y.is_string() ? qs(y.get<std::string>()) : y.is_number() ? QString::number(y.get<long long>()) : QString());
        }
    }
    return ek;
}

} // namespace

gs::IslemRaporu SorguSekmesi::sonuc_dosyasi_isle(const QString& yol) {
    gs::IslemRaporu rapor;
    QString okuma_hatasi;
    const std::optional<Json> sonuc = sonuc_dosyasini_al(yol, okuma_hatasi);
    if (!sonuc) {
        kapanis(QStringLiteral("✕ Sonuç okunamadı (%1).").arg(okuma_hatasi), true);
        return rapor;
    }

    // A period search of e-Beyanname: the card files it; nothing is stored here.
    if (var(*sonuc, "sonuclar") && !var(*sonuc, "sorgular")) {
        kapanis(QStringLiteral("✔ e-Beyanname sorgusu tamamlandı."), false);
        Q_EMIT ek_sonuc(Json{{"ebeyan_donem", *sonuc}});
        tazele();
        return rapor;
    }

    Json veri;
    if (!_depoya_isle(*sonuc, veri, rapor)) rapor.hatalar << KAYDEDILEMEDI;

    const QString kimlik = [&] {
        const Json& k = al(*sonuc, "kimlik");
        return k.is_string() ? qs(k.get<std::string>()) : k.is_number_integer() ? QString::number(k.get<long long>()) : QString();
    }();
    const Json kayit = gs::firma(veri, kimlik);
    const Json& sorgular = al(*sonuc, "sorgular");
    QStringList parcalar;
    tebligat_parcalari(sorgular, kayit, rapor.yeni, parcalar);
    _istenen_belgeyi_ac(kayit);
    const Json ek = ek_sonuclar(sorgular, parcalar, rapor.hatalar);
    if (var(sorgular, "borc") && al(kayit, "borc").is_object())
        parcalar << QStringLiteral("borç %1 TL").arg(bicim::para(gs::_sayi(al(al(al(kayit, "borc"), "ozet"), "toplam"))));

    QString kapanis_metni = parcalar.isEmpty() ? QStringLiteral("Sorgu tamamlandı.")
                                               : QStringLiteral("✔ Sorgu tamamlandı — ") + parcalar.join(QStringLiteral(" · "));
    if (!rapor.hatalar.isEmpty()) kapanis_metni += QStringLiteral("  ⚠ ") + rapor.hatalar.join(QStringLiteral(" · "));
    kapanis(kapanis_metni, !rapor.hatalar.isEmpty() && parcalar.isEmpty());
    if (!ek.empty()) Q_EMIT ek_sonuc(ek);
    tazele();
    return rapor;
}

// Folds a result into the store: read, change and write under the store's lock, and never
// write over a store that stands there but could not be opened now. `veri` is the store as
// folded; false when it was not written.
bool SorguSekmesi::_depoya_isle(const Json& sonuc, Json& veri, gs::IslemRaporu& rapor) {
    const QString depo = kayit_yolu_.isEmpty() ? gs::dosya_yolu() : kayit_yolu_;
    cekirdek::DepoKilidi kilit(depo, std::nothrow);
    cekirdek::sema::Durum durum = cekirdek::sema::Durum::yok;
    veri = gs::oku(depo, &durum);
    rapor = gs::sonuc_isle(veri, sonuc);
    if (kilit && durum != cekirdek::sema::Durum::okunamadi) return gs::yaz(veri, depo);
    cekirdek::gunluk::gunlukcu().warning(QStringLiteral("GİB sorgu sonucu kaydedilmedi: %1")
                                             .arg(kilit ? QStringLiteral("kayıt dosyası açılamadı") : kilit.engel()));
    return false;
}

// The one notification whose documents the user asked for opens them once they are in.
void SorguSekmesi::_istenen_belgeyi_ac(const Json& kayit) {
    if (_belge_istegi.size() == 1) {
        const Json& liste = al(al(kayit, "tebligat"), "liste");
        if (liste.is_array())
            for (const Json& e : liste)
                if (metin(e, "id") == _belge_istegi.first()) {
                    for (const QString& dosya : gs::belgeleri_bul(belge_dizini(), e)) ac(dosya);
                    break;
                }
    }
    _belge_istegi.clear();
}

} // namespace arayuz
