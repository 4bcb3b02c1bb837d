// The main window's integration runs: a board request becomes a plan in a run folder of its own
// and a report job of the job strip; while the robot rewrites its result file after every
// source, the companies it finished are merged every half minute; at the end the whole result
// is merged, the run report attached, the board and the notification strip told, and a run
// that stopped halfway is retried unattended. The folder goes after every end.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Altyapi/sayi_eki.h"

#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

namespace arayuz {

namespace en = cekirdek::entegrasyon;
using altyapi::Json;

namespace {

const QString UYARI = QString::fromLatin1(parca_bildirim::UYARI);
const QString OK_ = QString::fromLatin1(parca_bildirim::OK);
const QString HATA = QString::fromLatin1(parca_bildirim::HATA);
const QString PLAN = QStringLiteral("plan.json");

cekirdek::gunluk::Gunlukcu gunluk() { return cekirdek::gunluk::gunlukcu(QStringLiteral("entegrasyon")); }

QDate tarih(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    return en::tarih_coz(v.toString()).value_or(QDate());
}

std::optional<en::KaynakSuz> suz_coz(const QVariantMap& istek) {
    if (!istek.contains(QStringLiteral("kaynak_suz"))) return std::nullopt;
    en::KaynakSuz s;
    const QVariantMap m = istek.value(QStringLiteral("kaynak_suz")).toMap();
    for (auto it = m.begin(); it != m.end(); ++it)
        s[it.key()] = it.value().isValid() && !it.value().isNull() ? std::optional<QStringList>(it.value().toStringList()) : std::nullopt;
    return s;
}

QVariantMap suz_yaz(const en::KaynakSuz& s) {
    QVariantMap m;
    for (const auto& [sid, kodlar] : s) m[sid] = kodlar ? QVariant(*kodlar) : QVariant();
    return m;
}

en::Plan plan_oku(const QString& klasor) {
    try {
        QFile f(QDir(klasor).filePath(PLAN));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        return en::plan_coz(Json::parse(b.constData(), b.constData() + b.size()));
    } catch (...) {
        return {};
    }
}

int kaynak_sayisi(const en::Plan& p) {
    int n = 0;
    for (const en::PlanGirdisi& g : p) n += int(g.kaynaklar.size());
    return n;
}

} // namespace

// ---- Start -------------------------------------------------------------------------------------

bool AnaPencere::_entegrasyon_baslat(const QVariantMap& istek, bool otomatik) {
    auto uyar = [&](const QString& m) {
        if (!otomatik) bildir(m, UYARI);
    };
    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) {
        ekran_entegrasyon->is_durumu(false, neden);
        uyar(neden);
        return false;
    }
    if (ciktilar->is_seridi->calisiyor() || (_beyanname_yurutucu && _beyanname_yurutucu->calisiyor())) {
        uyar(VelonIsSeridi::MESGUL);
        return false;
    }
    ekran_entegrasyon->yenile();
    const bool getir = istek.value(QStringLiteral("getir")).toBool();
    const QDate bas = tarih(istek.value(QStringLiteral("bas"))), bit = tarih(istek.value(QStringLiteral("bit")));
    std::optional<QStringList> idler;
    if (istek.contains(QStringLiteral("sirketler")) && istek.value(QStringLiteral("sirketler")).isValid())
        idler = istek.value(QStringLiteral("sirketler")).toStringList();
    const Json& havuz = ekran_entegrasyon->havuz;
    en::Plan plan = en::plan_kur(havuz, ekran_entegrasyon->firmalar, idler, suz_coz(istek));
    int atlanan = 0;
    if (!plan.isEmpty()) {
        const QString yarim = en::yarim_kosu(havuz, bas, bit, getir);
        if (!yarim.isEmpty()) {
            const auto [kalan, cikan] = en::tamamlananlari_cikar(plan, havuz, bas, bit, getir, QDate(), yarim);
            if (cikan > 0) {
                const QString cevap = otomatik ? QStringLiteral("devam") : _devam_sor(cikan, int(kalan.size()));
                if (cevap == QLatin1String("vazgec")) return false;
                if (cevap == QLatin1String("devam")) {
                    plan = kalan;
                    atlanan = cikan;
                    if (plan.isEmpty()) {
                        bildir(QStringLiteral("Seçili firmaların bütün kaynakları bugün bu aralıkla zaten sorgulanmış (%1 kaynak).")
                                   .arg(cikan),
                               OK_);
                        return false;
                    }
                }
            }
        }
    }
    if (plan.isEmpty()) {
        uyar(QStringLiteral("Sorgulanacak işaretli kaynak yok."));
        return false;
    }

    QTemporaryDir klasor(QDir(QDir::tempPath()).filePath(QStringLiteral("velon_aen_XXXXXX")));
    if (!klasor.isValid()) {
        uyar(QStringLiteral("Geçici klasör oluşturulamadı."));
        return false;
    }
    const QString gecici = klasor.path();
    const QString plan_yolu = QDir(gecici).filePath(PLAN);
    QSaveFile pf(plan_yolu);
    if (!pf.open(QIODevice::WriteOnly) || pf.write(en::plan_metni(plan)) < 0 || !pf.commit()) {
        uyar(QStringLiteral("Geçici klasör oluşturulamadı."));
        return false;
    }
    const QStringList komut = en::komut(gecici, bas, bit, plan_yolu, getir);
    if (!ciktilar->is_seridi->rapor_baslat(QStringLiteral("Ofis"), en::RAPOR_TURU, QStringLiteral("Entegrasyon · Velon"), {}, gecici,
                                           {}, {}, komut)) {
        uyar(QStringLiteral("Şu an başka bir Velon işi sürüyor."));
        return false;  // the folder goes with `klasor`
    }
    klasor.setAutoRemove(false);
    if (!otomatik) _ent_tekrar_iptal();

    QVariantMap kayitli{{QStringLiteral("getir"), getir}, {QStringLiteral("bas"), bas}, {QStringLiteral("bit"), bit}};
    const int deneme = istek.value(QStringLiteral("_deneme"), 0).toInt();
    if (istek.contains(QStringLiteral("_deneme"))) kayitli[QStringLiteral("_deneme")] = deneme;
    _entegrasyon_istek = {{QStringLiteral("gecici"), gecici},
                          {QStringLiteral("otomatik"), otomatik},
                          {QStringLiteral("istek"), kayitli},
                          {QStringLiteral("deneme"), deneme},
                          {QStringLiteral("zaman"), en::_simdi()},
                          {QStringLiteral("islenen"), QStringList()}};
    _ent_ara_baslat();
    QString metin = (getir ? QStringLiteral("Getir ve listele: ") : QStringLiteral("Listeleniyor: ")) +
                    QStringLiteral("%1 firma · %2 kaynak · %3 – %4")
                        .arg(QString::number(plan.size()), QString::number(kaynak_sayisi(plan)), en::velon_tarih(bas),
                             en::velon_tarih(bit));
    if (atlanan) metin += QStringLiteral(" · %1 kaynak bugün zaten sorgulanmıştı, atlandı").arg(atlanan);
    ekran_entegrasyon->is_durumu(true, metin);
    return true;
}

QString AnaPencere::_devam_sor(int atlanan, int kalan_firma) {
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Kaldığı yerden devam"),
                     QStringLiteral("Önceki sorgu yarıda kaldı — %1 kaynak o sorguda bitmişti.").arg(atlanan), QMessageBox::NoButton,
                     this);
    kutu.setTextFormat(Qt::PlainText);
    kutu.setInformativeText(QStringLiteral("Kaldığı yerden devam ederseniz yalnız kalan %1 firmanın sorgulanmamış kaynakları sorulur. O "
                                           "arada kesilmiş ya da geçmişe dönük girilmiş faturaları da almak istiyorsanız hepsini "
                                           "yeniden sorgulayın.")
                                .arg(kalan_firma));
    QPushButton* devam = kutu.addButton(QStringLiteral("Kaldığı Yerden Devam"), QMessageBox::AcceptRole);
    QPushButton* bastan = kutu.addButton(QStringLiteral("Hepsini Yeniden Sorgula"), QMessageBox::ActionRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(devam);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() == devam) return QStringLiteral("devam");
    if (kutu.clickedButton() == bastan) return QStringLiteral("bastan");
    return QStringLiteral("vazgec");
}

// ---- In-run merge ------------------------------------------------------------------------------

void AnaPencere::_ent_ara_baslat() {
    if (!_ent_ara_zaman) {
        _ent_ara_zaman = new QTimer(this);
        connect(_ent_ara_zaman, &QTimer::timeout, this, [this] { _ent_ara_isle(); });
    }
    _ent_ara_zaman->start(ent_ara_ms);
}

void AnaPencere::_ent_ara_durdur() {
    if (_ent_ara_zaman) _ent_ara_zaman->stop();
}

int AnaPencere::_ent_ara_isle() {
    const QString gecici = _entegrasyon_istek.value(QStringLiteral("gecici")).toString();
    if (_entegrasyon_istek.isEmpty() || gecici.isEmpty() || !QFileInfo(gecici).isDir()) {
        _ent_ara_durdur();
        return 0;
    }
    const QString yol = QDir(gecici).filePath(en::DOSYA_ADI);
    if (!QFileInfo::exists(yol)) return 0;
    Json veri;
    try {
        veri = en::sonuc_oku(yol);
    } catch (...) {
        return 0;  // the robot is replacing the file; the next tick tries again
    }
    try {
        const QStringList onceki = _entegrasyon_istek.value(QStringLiteral("islenen")).toStringList();
        QSet<QString> islenen(onceki.begin(), onceki.end());
        // Merged into the pool as it lies now, under its lock: a choice saved meanwhile stays.
        const int n = en::ara_isle_yaz(ekran_entegrasyon->havuz_yolu(), veri, islenen,
                                       _entegrasyon_istek.value(QStringLiteral("zaman")).toString());
        if (n == 0) return 0;
        _entegrasyon_istek[QStringLiteral("islenen")] = QStringList(islenen.begin(), islenen.end());
        QScrollBar* kaydirma = ekran_entegrasyon->tablo->verticalScrollBar();
        const int yer = kaydirma->value();
        ekran_entegrasyon->yenile();
        kaydirma->setValue(yer);
        return n;
    } catch (...) {
        const QString neden = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), {}, false);
        gunluk().error(QStringLiteral("Entegrasyon ara işleme: %1").arg(neden), cekirdek::gunluk::yigin_dokumu());
        return 0;
    }
}

// ---- End ---------------------------------------------------------------------------------------

void AnaPencere::_entegrasyon_indi(const QString& yol_) {
    const QVariantMap kosu = _entegrasyon_istek;
    _entegrasyon_istek.clear();
    _ent_ara_durdur();
    const QString gecici = kosu.value(QStringLiteral("gecici")).toString();
    const bool otomatik = kosu.value(QStringLiteral("otomatik")).toBool();
    const bool kullanici = !otomatik;
    QString yol = yol_;
    bool yarim = false;
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        const QString aday = gecici.isEmpty() ? QString() : QDir(gecici).filePath(en::DOSYA_ADI);
        yol = !aday.isEmpty() && QFileInfo(aday).isFile() ? aday : QString();
        yarim = true;
    }
    const QVariantMap ist = kosu.value(QStringLiteral("istek")).toMap();
    // The run folder goes once its result is merged or kept among the pool's pending results;
    // a result that could be neither keeps its folder.
    bool klasoru_koru = false;
    const auto temizle = qScopeGuard([gecici, &klasoru_koru] {
        if (!gecici.isEmpty() && !klasoru_koru) QDir(gecici).removeRecursively();
    });
    QString sebep;
    try {
        sebep = ciktilar->is_seridi->son_sebep();
    } catch (...) {
        sebep.clear();
    }
    try {
        if (yol.isEmpty()) {
            ekran_entegrasyon->is_durumu(
                false, QStringLiteral("Velon'dan alınamadı: ") + (sebep.isEmpty() ? QStringLiteral("sebep 'Yapılan iş › Ayrıntı'da") : sebep));
            en::KaynakSuz hepsi;
            for (const en::PlanGirdisi& g : plan_oku(gecici)) hepsi[g.sirket_id] = g.kaynaklar;
            const bool kuruldu = !kosu.isEmpty() && _ent_tekrar_kur(kosu, hepsi);
            if (!kuruldu && kullanici)
                bildir(QStringLiteral("Entegrasyon sorgusu tamamlanamadı") + (sebep.isEmpty() ? QStringLiteral(".") : QStringLiteral(" — ") + sebep),
                       HATA);
            return;
        }
        const Json veri = en::sonuc_oku(yol);
        const QString zaman = kosu.value(QStringLiteral("zaman")).toString();
        const en::Plan plan = plan_oku(gecici);
        const QList<Json> ulasilmayan = plan.isEmpty() ? QList<Json>() : en::ulasilmayanlar(plan, veri);
        // Merged into the pool as it lies now, under its lock, with the run report attached;
        // results an earlier run could not write go in first, in their order.
        const QString havuz = ekran_entegrasyon->havuz_yolu();
        en::bekleyen_sonuclari_isle(havuz);
        en::Sonuc S;
        if (!en::sonuc_isle_yaz(havuz, veri, zaman, ulasilmayan, S)) {
            // A run whose result the pool did not take is a failed run: the board keeps what
            // it showed, and the result waits beside the pool for the next run.
            const QString neden = en::havuz_yazim_nedeni();
            gunluk().warning(QStringLiteral("Entegrasyon havuzu yazılamadı; sorgunun sonucu saklandı: %1").arg(neden));
            const QString saklanan = en::sonucu_beklet(havuz, yol, zaman);
            klasoru_koru = saklanan.isEmpty();
            const QString metin =
                QStringLiteral("Entegrasyon sorgusunun sonucu kaydedilemedi: %1 %2")
                    .arg(neden, saklanan.isEmpty()
                                    ? QStringLiteral("Sonuç dosyası sorgu klasöründe duruyor; havuzun klasörünü yazılabilir yapıp "
                                                     "yeniden sorgulayın.")
                                    : QStringLiteral("Sonuç saklandı; havuzu tutan programı kapatıp yeniden sorgulayın, saklanan "
                                                     "sonuç da işlenir."));
            ekran_entegrasyon->is_durumu(false, metin);
            bildir(metin, HATA);
            return;
        }
        ekran_entegrasyon->yenile();
        const int sorun = int(S.sorgulanamayan.size() + ulasilmayan.size());
        const QString ozet = S.ozet();
        bool kuruldu = false;
        if (yarim && !ulasilmayan.isEmpty()) kuruldu = _ent_tekrar_kur(kosu, en::yeniden_suzgec(ulasilmayan), ozet);
        if (!kuruldu) {
            if (yarim) {
                const QString metin = QStringLiteral("Sorgu YARIDA KALDI (%1) — alınanlar kaydedildi: %2. Raporda sırası gelmeyenleri yeniden "
                                                     "sorgulayın.")
                                          .arg(sebep.isEmpty() ? QStringLiteral("Velon oturumu açılamadı") : sebep, ozet);
                ekran_entegrasyon->is_durumu(false, metin);
                bildir(QStringLiteral("Entegrasyon ") + metin, UYARI);
            } else {
                QString metin = QStringLiteral("Son sorgu: ") + ozet;
                if (sorun) metin += QStringLiteral(" · %1 kaynak sorgulanamadı — 'Son Sorgu Raporu…'").arg(sorun);
                ekran_entegrasyon->is_durumu(false, metin);
                bildir(QStringLiteral("Entegrasyon: ") + ozet, sorun ? UYARI : OK_);
            }
            if (sorun && kullanici) {
                QPointer<EkranEntegrasyon> sayfa = ekran_entegrasyon;
                QTimer::singleShot(0, this, [sayfa] {
                    if (sayfa) sayfa->kosu_raporu_ac();
                });
            }
        }
    } catch (...) {
        const QString neden = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), {}, false);
        gunluk().error(QStringLiteral("Entegrasyon sonucu işlenemedi: %1").arg(neden), cekirdek::gunluk::yigin_dokumu());
        ekran_entegrasyon->is_durumu(false, QStringLiteral("Sonuç işlenemedi: ") + neden);
    }
}

// ---- Retries -----------------------------------------------------------------------------------

bool AnaPencere::_ent_tekrar_kur(const QVariantMap& kosu, const en::KaynakSuz& kaynak_suz, const QString& ozet) {
    if (ciktilar->is_seridi->kullanici_durdurdu || _ent_kullanici_durdurdu || kaynak_suz.empty()) return false;
    const QVariantMap ist = kosu.value(QStringLiteral("istek")).toMap();
    const int deneme = kosu.value(QStringLiteral("deneme")).toInt() + 1;
    if (deneme > ENT_TEKRAR_SINIRI || !tarih(ist.value(QStringLiteral("bas"))).isValid()) return false;
    QVariantMap yeni = ist;
    yeni.remove(QStringLiteral("sirketler"));
    yeni[QStringLiteral("kaynak_suz")] = suz_yaz(kaynak_suz);
    yeni[QStringLiteral("_deneme")] = deneme;
    _ent_tekrar_istek = yeni;
    if (!_ent_tekrar_zaman) {
        _ent_tekrar_zaman = new QTimer(this);
        _ent_tekrar_zaman->setSingleShot(true);
        connect(_ent_tekrar_zaman, &QTimer::timeout, this, &AnaPencere::_ent_tekrar_dene);
    }
    _ent_tekrar_zaman->start(ent_tekrar_ms);
    const QString saat = QTime::currentTime().addSecs(ENT_TEKRAR_MS / 1000).toString(QStringLiteral("HH:mm"));
    const QString metin =
        QStringLiteral("Sorgu yarıda kaldı (Velon oturumu açılamadı)%1 — sırası gelmeyen %2 firma %3 kendiliğinden yeniden denenecek "
                       "(%4/%5).")
            .arg(ozet.isEmpty() ? QString() : QStringLiteral(" · alınanlar: ") + ozet, QString::number(kaynak_suz.size()),
                 altyapi::sayi_ekli(saat, altyapi::SayiEki::Bulunma),
                 QString::number(deneme), QString::number(ENT_TEKRAR_SINIRI));
    ekran_entegrasyon->is_durumu(false, metin);
    bildir(QStringLiteral("Entegrasyon: ") + metin, UYARI);
    return true;
}

void AnaPencere::_ent_tekrar_dene() {
    if (_ent_tekrar_istek.isEmpty()) return;
    if (ciktilar->is_seridi->calisiyor()) {
        _ent_tekrar_zaman->start(ent_bekle_ms);
        return;
    }
    const QVariantMap ist = _ent_tekrar_istek;
    _ent_tekrar_istek.clear();
    if (!_entegrasyon_baslat(ist, true)) {
        _ent_tekrar_istek = ist;
        _ent_tekrar_zaman->start(ent_bekle_ms);
    }
}

void AnaPencere::_ent_tekrar_iptal() {
    _ent_tekrar_istek.clear();
    if (_ent_tekrar_zaman) _ent_tekrar_zaman->stop();
}

void AnaPencere::_entegrasyon_durdur() {
    _ent_tekrar_iptal();
    if (ciktilar->is_seridi->mesgul()) {
        ciktilar->is_seridi->durdur();
        return;
    }
    if (!_entegrasyon_istek.isEmpty()) {
        _ent_kullanici_durdurdu = true;
        _entegrasyon_indi({});
        _ent_kullanici_durdurdu = false;
    }
}

} // namespace arayuz
