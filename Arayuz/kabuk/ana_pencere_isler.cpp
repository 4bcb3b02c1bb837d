// The job catalogue of the main window: each page request becomes one job of the job slot
// (starter: gate, worker, label), and each job's result handler puts the result on its page,
// writes the status bar and gives the notice.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/maliyet.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace ba = cekirdek::banka_akis;
namespace dy = diyaloglar;

const QString OK_ = QString::fromLatin1(pb::OK);
const QString UYARI_ = QString::fromLatin1(pb::UYARI);

// Job labels (the progress title and the task title are "<company> — <label>").
const QString E_BANKA = QStringLiteral("banka aktarımı");
const QString E_DENETIM = QStringLiteral("denetim");
const QString E_YZ = QStringLiteral("yapay zekâ incelemesi");
const QString E_POS = QStringLiteral("POS masrafı");
const QString E_Z = QStringLiteral("Z raporu fişi");
const QString E_Z_OKUMA = QStringLiteral("Z raporu fotoğrafı okuma");
const QString E_SERBEST = QStringLiteral("Serbest fiş");
const QString E_BELGE = QStringLiteral("Belge okuma");
const QString E_GIDER = QStringLiteral("Gider belgesi okuma");
const QString E_YEVMIYE_ANALIZ = QStringLiteral("yevmiye defterinden öğrenme (analiz)");
const QString E_YEVMIYE = QStringLiteral("yevmiye defterinden öğrenme");
const QString E_MUTABAKAT = QStringLiteral("banka mutabakatı");
const QString E_OGRENME = QStringLiteral("öğrenme");
const QString E_OGRETME = QStringLiteral("öğretme");
const QString E_ONERI = QStringLiteral("ekstre analizi");

constexpr int BOSALMA_MS = 300;
constexpr int BOSALMA_DENEME = 20;

// A list file read without AI: Excel or CSV, whatever the letter case.
bool liste_dosyasi(const QString& yol) {
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    return uzanti == QLatin1String("xls") || uzanti == QLatin1String("xlsx") || uzanti == QLatin1String("xlsm") ||
           uzanti == QLatin1String("csv");
}

// A string field of an engine record; empty when absent or not a string.
QString json_metin(const altyapi::Json& j, const char* anahtar) {
    if (!j.is_object()) return {};
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::function<std::pair<bool, QString>()> AnaPencere::yz_hakki_kancasi;

// ---- Gates --------------------------------------------------------------------------------------

bool AnaPencere::_yz_hakki_yok(const QStringList& yollar, bool yalniz_gorsel) {
    bool asildi = false;
    QString not_;
    try {
        if (yz_hakki_kancasi) {
            std::tie(asildi, not_) = yz_hakki_kancasi();
        } else {
            asildi = cekirdek::maliyet::tavan_asildi_mi();
            not_ = cekirdek::maliyet::durum().not_;
        }
    } catch (...) {
        // The cost service could not answer: the reading goes on; the AI layer still refuses a
        // request above the cap.
        cekirdek::gunluk::gunlukcu(QStringLiteral("pencere"))
            .warning(QStringLiteral("Yapay zekâ hakkı sorgulanamadı; okuma sürüyor"));
        return false;
    }
    if (!asildi) return false;
    if (!yalniz_gorsel && !yollar.isEmpty() && std::all_of(yollar.begin(), yollar.end(), liste_dosyasi))
        return false;
    const QString neden = not_.trimmed().isEmpty() ? QStringLiteral("Bu ayın yapay zekâ kullanım hakkı doldu.")
                                                   : not_.trimmed();
    bildir(neden + QStringLiteral(" Belgeler okunmadı, kayıt açılmadı."), UYARI_);
    return true;
}


// ---- Starters -----------------------------------------------------------------------------------

bool AnaPencere::aktarimi_baslat(const QString& firma, const QString& kural_yolu, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    // The run's result replaces the panel's: decisions it still holds unsaved are asked about
    // now, as its run button does, so that one saved is in this run rather than asked about
    // when the run is over.
    ekran_firma->sekme_bankalar->sonuc->_ekstre_kararlarini_sor();
    if (!_bekleyen_kapisi(firma, [this, firma, kural_yolu, gorev_no] { aktarimi_baslat(firma, kural_yolu, gorev_no); }))
        return false;
    return _basla(new isciler::AktarimIscisi(firma, kural_yolu), firma, E_BANKA,
                  [this](const QVariant& v) { _banka_bitti(v); }, gorev_no);
}

bool AnaPencere::denetimi_baslat(const QString& firma, const QString& kural_yolu, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    return _basla(new isciler::DenetimIscisi(firma, kural_yolu), firma, E_DENETIM,
                  [this](const QVariant& v) { _banka_bitti(v, false); }, gorev_no);
}

bool AnaPencere::yz_baslat(const QString& firma, const QString& kural_yolu, const QVariant& sonuc,
                           std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty() || sonuc.metaType() != QMetaType::fromType<ba::AktarimSonucu>()) return false;
    return _basla(new isciler::YzIscisi(firma, sonuc.value<ba::AktarimSonucu>(), kural_yolu), firma, E_YZ,
                  [this](const QVariant& v) { _banka_bitti(v, false); }, gorev_no);
}

bool AnaPencere::pos_baslat(const QString& firma, const QString& kural_yolu, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    if (!_bekleyen_kapisi(firma, [this, firma, kural_yolu, gorev_no] { pos_baslat(firma, kural_yolu, gorev_no); }))
        return false;
    return _basla(new isciler::PosIscisi(firma, kural_yolu), firma, E_POS,
                  [this](const QVariant& v) { _pos_bitti(v); }, gorev_no);
}

bool AnaPencere::mutabakati_baslat(const QString& firma, const QString& kural_yolu, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    return _basla(new isciler::MutabakatIscisi(firma, kural_yolu), firma, E_MUTABAKAT,
                  [this](const QVariant& v) { _mutabakat_bitti(v); }, gorev_no);
}

bool AnaPencere::ogrenmeyi_baslat(const QString& firma, const QString& kural_yolu, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    return _basla(new isciler::OgrenmeIscisi(firma, kural_yolu), firma, E_OGRENME,
                  [this](const QVariant& v) { _ogrenme_bitti(v); }, gorev_no);
}

bool AnaPencere::ogretmeyi_baslat(const QString& firma, const QList<QPair<QString, QString>>& kararlar,
                                  const QString& kural_yolu) {
    if (firma.trimmed().isEmpty() || kararlar.isEmpty()) return false;
    return _basla(new isciler::OgretmeIscisi(firma, kararlar, kural_yolu), firma, E_OGRETME,
                  [this](const QVariant& v) { _ogretme_bitti(v); });
}

bool AnaPencere::yevmiye_baslat(const QString& firma, const QString& yol, const QStringList& aylar,
                                const QString& hesap, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty() || yol.trimmed().isEmpty()) return false;
    auto* isci = new isciler::YevmiyeAnalizIscisi(firma, yol, aylar, hesap);
    // A journal downloaded from Velon lies in a temporary folder of its own: a failed analysis
    // takes it away too, as a finished one does.
    const QString gecici = _yev_secim.value(QStringLiteral("gecici")).toString();
    if (!gecici.isEmpty() && QFileInfo(yol).absolutePath() == QFileInfo(gecici).absoluteFilePath())
        connect(isci, &isciler::_Isci::hata, this, [this, gecici] {
            if (_yev_secim.value(QStringLiteral("gecici")).toString() != gecici) return;
            _gecici_sil(gecici);
            _yev_secim.clear();
        });
    return _basla(isci, firma, E_YEVMIYE_ANALIZ, [this](const QVariant& v) { _yevmiye_analiz_bitti(v); }, gorev_no);
}

bool AnaPencere::z_baslat(const QString& firma, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    if (!_bekleyen_kapisi(firma, [this, firma, gorev_no] { z_baslat(firma, gorev_no); })) return false;
    return _basla(new isciler::ZIscisi(firma), firma, E_Z, [this](const QVariant& v) { _z_bitti(v); }, gorev_no);
}

bool AnaPencere::z_okuma_baslat(const QString& firma, const QStringList& yollar, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty() || yollar.isEmpty()) return false;
    if (_yz_hakki_yok(yollar, true)) return false;
    return _basla(new isciler::ZOkumaIscisi(firma, yollar), firma, E_Z_OKUMA,
                  [this](const QVariant& v) { _z_okuma_bitti(v); }, gorev_no);
}

bool AnaPencere::serbest_baslat(const QString& firma, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty()) return false;
    if (!_bekleyen_kapisi(firma, [this, firma, gorev_no] { serbest_baslat(firma, gorev_no); })) return false;
    return _basla(new isciler::SerbestIscisi(firma), firma, E_SERBEST, [this](const QVariant& v) { _serbest_bitti(v); },
                  gorev_no);
}

bool AnaPencere::serbest_okuma_baslat(const QString& firma, const QStringList& yollar, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty() || yollar.isEmpty()) return false;
    if (_yz_hakki_yok(yollar, false)) return false;
    return _basla(new isciler::SerbestOkumaIscisi(firma, yollar), firma, E_BELGE,
                  [this](const QVariant& v) { _serbest_okuma_bitti(v); }, gorev_no);
}

bool AnaPencere::gider_okuma_baslat(const QString& firma, const QStringList& yollar, std::optional<int> gorev_no) {
    if (firma.trimmed().isEmpty() || yollar.isEmpty()) return false;
    if (_yz_hakki_yok(yollar, false)) return false;
    return _basla(new isciler::GiderOkumaIscisi(firma, yollar), firma, E_GIDER,
                  [this](const QVariant& v) { _gider_okuma_bitti(v); }, gorev_no);
}

// ---- Result handlers ----------------------------------------------------------------------------

void AnaPencere::_firma_sayfasini_goster() {
    yigin->setCurrentWidget(ekran_firma);
    // The outputs pane shows the page's company, read again: the job may have produced a file.
    ciktilar->goster(ekran_firma->firma.ad);
    _modul_odagini_yansit();
    _bolmeyi_ayarla();
    _raili_tazele();
}

void AnaPencere::_slot_bosalinca(std::function<void()> is, int deneme) {
    if (!is_suruyor() || deneme >= BOSALMA_DENEME) {
        is();
        return;
    }
    QTimer::singleShot(BOSALMA_MS, this, [this, is = std::move(is), deneme]() mutable {
        _slot_bosalinca(std::move(is), deneme + 1);
    });
}

QString AnaPencere::banka_ek_metni(const ba::AktarimSonucu& S) {
    QStringList uretilen, hatalar;
    const QString kmh_yolu = S.kmh_mutabakat ? json_metin(S.kmh_mutabakat->veri, "kmh_fis_yolu") : QString();
    if (!kmh_yolu.isEmpty())
        uretilen << QStringLiteral("KMH fişi %1 (Mutabakat sekmesi)").arg(QFileInfo(kmh_yolu).fileName());
    else if (!S.kmh_hatasi.isEmpty())
        hatalar << QStringLiteral("KMH mutabakatı yapılamadı: %1").arg(S.kmh_hatasi);
    if (S.pos && !S.pos->xlsx_yolu.isEmpty())
        uretilen << QStringLiteral("POS fişi %1 — %2 fiş · %3 TL komisyon (POS Ekstreleri sekmesi)")
                        .arg(QFileInfo(S.pos->xlsx_yolu).fileName())
                        .arg(S.pos->fisler.size())
                        .arg(bicim::para(S.pos->toplam_komisyon));
    else if (!S.pos_hatasi.isEmpty())
        hatalar << QStringLiteral("POS fişi üretilemedi: %1").arg(S.pos_hatasi);
    QStringList parcalar;
    if (!uretilen.isEmpty())
        parcalar << QStringLiteral("Banka fişiyle birlikte üretildi: %1. Bunlar AYRI dosyadır, Velon'a ayrıca yüklenir.")
                        .arg(uretilen.join(QStringLiteral(" · ")));
    if (!hatalar.isEmpty()) parcalar << hatalar.join(QStringLiteral(" · "));
    return parcalar.join(QStringLiteral("  ⚠ "));
}

QString AnaPencere::yayin_bildirimi(const QString& yayin_durumu, const QString& yayin_adi, const QString& ek) {
    QStringList parcalar;
    if (yayin_durumu == QLatin1String("ayni"))
        parcalar << QStringLiteral("Şablon DEĞİŞMEDİ — bir öncekiyle birebir aynı çıktı. Elinizdeki dosyayı olduğu "
                                   "gibi kullanabilirsiniz: %1")
                        .arg(yayin_adi);
    else if (yayin_durumu == QLatin1String("guncellendi"))
        parcalar << QStringLiteral("Şablon GÜNCELLENDİ — kararlar değişti, yeni dosya yazıldı. Önceki sürüm Kullanıcı "
                                   "Şablonları klasöründe saklandı: %1")
                        .arg(yayin_adi);
    else
        parcalar << QStringLiteral("Fiş dosyası oluşturuldu.");
    if (!ek.isEmpty()) parcalar << ek;
    parcalar << cekirdek::velon_gonder::BOLME_UYARISI;
    return parcalar.join(QStringLiteral("  ⚠ "));
}

void AnaPencere::_banka_bitti(const QVariant& sonuc, bool uretim) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<ba::AktarimSonucu>()) return;
    const auto P = std::make_shared<ba::AktarimSonucu>(sonuc.value<ba::AktarimSonucu>());
    const ba::AktarimSonucu& S = *P;
    // A company opened for this result opens with it.
    _firma_hazirla(S.firma, P);
    // A company that could not be opened keeps its page untouched.
    const bool sayfada = ekran_firma->firma.ad == S.firma;
    if (sayfada) {
        ekran_firma->banka_sonucu(P);
        if (uretim && S.pos) ekran_firma->sekme_pos->sonucu_goster(*S.pos);
        _firma_sayfasini_goster();
    }
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — %2").arg(S.firma, S.durum_metni()));
    if (uretim && !S.salt_denetim && !S.xlsx_yolu.isEmpty()) _yayin_bildir(S, banka_ek_metni(S));
}

void AnaPencere::_pos_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::pos_akis::PosSonucu>()) return;
    const auto S = sonuc.value<cekirdek::pos_akis::PosSonucu>();
    _firma_hazirla(S.firma);
    if (ekran_firma->firma.ad == S.firma) {
        ekran_firma->pos_sonucu(S);
        _firma_sayfasini_goster();
    }
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — POS: %2").arg(S.firma, S.durum_metni()));
    // No file written: the status text, not a production notice.
    if (!S.xlsx_yolu.isEmpty())
        _yayin_bildir(S);
    else
        bildir(QStringLiteral("%1 — POS: %2").arg(S.firma, S.durum_metni()), UYARI_);
}

void AnaPencere::_z_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::z_akis::ZSonucu>()) return;
    const auto S = sonuc.value<cekirdek::z_akis::ZSonucu>();
    _firma_hazirla(S.firma);
    if (ekran_firma->firma.ad == S.firma) {
        ekran_firma->z_sonucu(S);
        _firma_sayfasini_goster();
    }
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — Z: %2").arg(S.firma, S.durum_metni()));
    _yayin_bildir(S);
}

void AnaPencere::_z_okuma_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::z_akis::ZOkumaSonucu>()) return;
    const auto S = sonuc.value<cekirdek::z_akis::ZOkumaSonucu>();
    _firma_hazirla(S.firma);
    _firma_sayfasini_goster();
    bildir(S.durum_metni(), QString::fromLatin1(S.hatalar.isEmpty() ? parca_bildirim::OK : parca_bildirim::UYARI));
    if (ekran_firma->firma.ad == S.firma) ekran_firma->z_okuma_sonucu(S);
    ciktilar->goster(ekran_firma->firma.ad);
}

void AnaPencere::_serbest_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::serbest_akis::SerbestSonucu>()) return;
    const auto S = sonuc.value<cekirdek::serbest_akis::SerbestSonucu>();
    _firma_hazirla(S.firma);
    if (ekran_firma->firma.ad == S.firma) {
        ekran_firma->serbest_sonucu(S);
        _firma_sayfasini_goster();
    }
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — Serbest fiş: %2").arg(S.firma, S.durum_metni()));
    _yayin_bildir(S);
}

void AnaPencere::_serbest_okuma_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::serbest_akis::SerbestOkumaSonucu>()) return;
    const auto S = sonuc.value<cekirdek::serbest_akis::SerbestOkumaSonucu>();
    _firma_hazirla(S.firma);
    _firma_sayfasini_goster();
    bildir(S.durum_metni(), QString::fromLatin1(S.hatalar.isEmpty() ? parca_bildirim::OK : parca_bildirim::UYARI));
    if (ekran_firma->firma.ad == S.firma) ekran_firma->serbest_okuma_sonucu(S);
    ciktilar->goster(ekran_firma->firma.ad);
}

void AnaPencere::_gider_okuma_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::isletme_gider::OkumaSonucu>()) return;
    const auto S = sonuc.value<cekirdek::isletme_gider::OkumaSonucu>();
    _firma_hazirla(S.firma);
    _firma_sayfasini_goster();
    bildir(S.durum_metni(), QString::fromLatin1(S.hatalar.isEmpty() ? parca_bildirim::OK : parca_bildirim::UYARI));
    if (ekran_firma->firma.ad == S.firma) ekran_firma->gider_okuma_sonucu(sonuc);
    ciktilar->goster(ekran_firma->firma.ad);
}

void AnaPencere::_mutabakat_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<ba::MutabakatSonucu>()) return;
    const auto S = sonuc.value<ba::MutabakatSonucu>();
    _firma_hazirla(S.firma);
    if (ekran_firma->firma.ad == S.firma) {
        ekran_firma->mutabakat_sonucu(S);
        _firma_sayfasini_goster();
    }
    statusBar()->showMessage(QStringLiteral("%1 — mutabakat: %2").arg(S.firma, S.durum_metni()));
    if (!json_metin(S.veri, "kmh_fis_yolu").isEmpty()) _yayin_bildir(S);
}

void AnaPencere::_ogrenme_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::ogrenme::OgrenmeSonucu>()) return;
    const auto S = sonuc.value<cekirdek::ogrenme::OgrenmeSonucu>();
    const auto P = S.aktarim ? std::make_shared<ba::AktarimSonucu>(*S.aktarim) : nullptr;
    _firma_hazirla(S.firma, P);
    if (ekran_firma->firma.ad == S.firma) {
        if (P) ekran_firma->banka_sonucu(P);
        _firma_sayfasini_goster();
    }
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — %2").arg(S.firma, S.durum_metni()));
    if (S.ogrenilen_sayisi() > 0) {
        bildir(S.durum_metni(), OK_);
        return;
    }
    bildir(QStringLiteral("Velon dosyasında elle düzeltilmiş hesap kodu bulunamadı. Önce dosyadaki karşı hesap kodunu "
                          "düzeltip kaydedin, sonra 'Velon Dosyasından Öğren'e basın. (Geçici hesapta kalanları "
                          "ekrandan öğretmek için Ekstre sekmesindeki 'Yalnız BOŞ olanlar (—)' süzgecini kullanın.)"),
           UYARI_);
}

void AnaPencere::_ogretme_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::ogrenme::OgrenmeSonucu>()) return;
    const auto S = sonuc.value<cekirdek::ogrenme::OgrenmeSonucu>();
    // The decisions came from the open company's result panel: its page is not rebound, and
    // a page that shows another company meanwhile is left as it is.
    const bool sayfada = ekran_firma->firma.ad == S.firma;
    if (sayfada && S.aktarim) ekran_firma->banka_sonucu(*S.aktarim);
    if (sayfada) _firma_sayfasini_goster();
    ekran_firmalar->yenile();
    statusBar()->showMessage(QStringLiteral("%1 — %2").arg(S.firma, S.durum_metni()));
    if (S.aktarim && !S.aktarim->xlsx_yolu.isEmpty()) _yayin_bildir(*S.aktarim, banka_ek_metni(*S.aktarim));
    if (!S.atlananlar.isEmpty()) {
        // The user chose these accounts: a box tells why they were not learned.
        QMessageBox kutu(this);
        kutu.setIcon(QMessageBox::Warning);
        kutu.setWindowTitle(QStringLiteral("Bazı kararlar öğrenilmedi"));
        kutu.setText(QStringLiteral("%1 karar öğrenildi, %2 karar reddedildi.")
                         .arg(S.ogrenilen_sayisi())
                         .arg(S.atlananlar.size()));
        kutu.setDetailedText(S.atlananlar.join(QLatin1Char('\n')));
        kutu.setStandardButtons(QMessageBox::Ok);
        modal::ac(kutu);
        return;
    }
    bildir(S.durum_metni(), OK_);
}

void AnaPencere::_yevmiye_analiz_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    // A journal downloaded from Velon lay in a temporary folder of its own.
    const QString gecici = _yev_secim.value(QStringLiteral("gecici")).toString();
    if (!gecici.isEmpty()) QDir(gecici).removeRecursively();
    _yev_secim.clear();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::yevmiye::YevmiyeAnaliz>()) return;
    const auto S = sonuc.value<cekirdek::yevmiye::YevmiyeAnaliz>();
    if (S.adaylar.isEmpty() && S.kdv_adaylar.isEmpty() && S.kural_adaylar.isEmpty() && !S.z_oneri &&
        S.atlananlar.isEmpty()) {
        bildir(QStringLiteral("%1 — %2. Öğrenilecek yeni bir şey çıkmadı.").arg(S.firma, S.durum_metni()), OK_);
        return;
    }
    const dy::YevmiyeDiyalogSonucu K = dy::yevmiye(S, this);
    if (!K.kabul || K.kabul_edilen.bos()) {
        bildir(QStringLiteral("Yevmiyeden öğrenme iptal edildi — hiçbir şey yazılmadı."), OK_);
        return;
    }
    // A new task: the analysis job's thread ends once this handler has returned.
    const QString firma = S.firma;
    const cekirdek::yevmiye::YevmiyeKabul kabul = K.kabul_edilen;
    _slot_bosalinca([this, firma, kabul] {
        _basla(new isciler::YevmiyeOgrenIscisi(firma, kabul), firma, E_YEVMIYE,
               [this](const QVariant& v) { _yevmiye_ogren_bitti(v); });
    });
}

std::pair<QString, bool> AnaPencere::yevmiye_ogren_metni(const cekirdek::yevmiye::YevmiyeOgrenme& S) {
    QString metin = QStringLiteral("%1 — %2.").arg(S.firma, S.durum_metni());
    const bool ogrenildi = S.ogrenilen_sayisi() > 0 || S.kdv_sayisi > 0 || S.kural_sayisi > 0 || S.z_yazildi;
    if (ogrenildi)
        metin += QStringLiteral(" Bankaları işlediğinizde (Aktarımı Çalıştır / Tümünü Çalıştır) bu açıklamalar otomatik "
                                "tanınır; boş kalanları Ekstre sekmesinde tanımlayıp 'Kaydet ve Hafızaya Al' deyin — "
                                "program sonraki aylar için öğrenir.");
    return {metin, !S.atlananlar.isEmpty()};
}

void AnaPencere::_yevmiye_ogren_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::yevmiye::YevmiyeOgrenme>()) return;
    const auto S = sonuc.value<cekirdek::yevmiye::YevmiyeOgrenme>();
    ekran_firmalar->yenile();
    if (ekran_firma->firma.ad == S.firma) {
        try {
            ekran_firma->yenile();
        } catch (...) {
            cekirdek::gunluk::gunlukcu(QStringLiteral("pencere"))
                .warning(QStringLiteral("Firma sayfası yenilenemedi: %1").arg(S.firma));
        }
    }
    const auto [metin, uyari] = yevmiye_ogren_metni(S);
    bildir(metin, uyari ? UYARI_ : OK_);
}

void AnaPencere::_oneri_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::oneri::OneriSonucu>()) return;
    const auto S = sonuc.value<cekirdek::oneri::OneriSonucu>();
    if (S.hareketler.isEmpty()) {
        bildir(S.durum_metni(), OK_);
        return;
    }
    // An independent copy for this window, and the disk cache for the next start (a failed
    // write only costs a new analysis then).
    _oneri_onbellek.insert(QStringList{S.firma, S.kural_yolu}, QVariant::fromValue(S));
    cekirdek::oneri::onbellek_yaz(S);
    _oneri_ac(sonuc);
}

void AnaPencere::_oneri_ac(const QVariant& sonuc) {
    if (sonuc.metaType() != QMetaType::fromType<cekirdek::oneri::OneriSonucu>()) return;
    const auto S = sonuc.value<cekirdek::oneri::OneriSonucu>();
    // The panel's unsaved decisions on this account show in the window as the user's choice.
    const dy::OneriDiyalogSonucu K =
        dy::oneri(S, this, ekran_firma->sekme_bankalar->sonuc->kaydedilmemis_kararlar(S.kural_yolu));
    // The decisions the window stored are the later ones: the result panel lets go of its
    // unsaved decisions for the same rows, so neither its question nor its save brings the
    // older account back.
    if (!K.kaydedilen_izler.isEmpty()) ekran_firma->sekme_bankalar->sonuc->sonra_kaydedildi(S.kural_yolu, K.kaydedilen_izler);
    if (K.denetime_gonder) {
        bildir(QStringLiteral("Denetime gönderildi — fiş şablonu üretilip 27 kontrolden geçiriliyor…"), OK_);
        const QString firma = S.firma;
        const QString kural_yolu = S.kural_yolu;
        _slot_bosalinca([this, firma, kural_yolu] { aktarimi_baslat(firma, kural_yolu); });
        return;
    }
    if (K.eklenen > 0 || K.kaydedildi)
        bildir(QStringLiteral("Kararlar kaydedildi — şablon üretimi için Denetime Gönder'i (ya da Aktarımı "
                              "Çalıştır'ı) kullanın."),
               OK_);
}

// ---- Regeneration from the outputs pane --------------------------------------------------------

void AnaPencere::_yeniden_uret(const QString& tur, const QString& firma, const QString& kural_yolu) {
    if (firma.trimmed().isEmpty()) return;
    _firma_hazirla(firma);
    if (tur == QLatin1String("pos")) {
        pos_baslat(firma, kural_yolu);
    } else if (tur == QLatin1String("kmh")) {
        mutabakati_baslat(firma, kural_yolu);
    } else if (tur == QLatin1String("z_raporu")) {
        z_baslat(firma);
    } else if (tur == QLatin1String("serbest")) {
        serbest_baslat(firma);
    } else if (tur == QLatin1String("fatura_alis") || tur == QLatin1String("fatura_satis")) {
        const auto aralik = cekirdek::fatura_fis::donemden_aralik(kural_yolu);
        if (!aralik) {
            firmayi_ac(firma);
            bildir(QStringLiteral("%1 — fiş dönemi dosya adından okunamadı; Fatura Merkezi'nde 'Fiş Oluştur' deyin.")
                       .arg(firma),
                   UYARI_);
            return;
        }
        fatura_fis_baslat({{QStringLiteral("firma"), firma},
                           {QStringLiteral("yon"), tur == QLatin1String("fatura_alis") ? QStringLiteral("alis")
                                                                                       : QStringLiteral("satis")},
                           {QStringLiteral("bas"), aralik->first.toString(Qt::ISODate)},
                           {QStringLiteral("bit"), aralik->second.toString(Qt::ISODate)}});
    } else if (tur == QLatin1String("kasa")) {
        firmayi_ac(firma);
        ekran_firma->module_git(QStringLiteral("hesap"));
        bildir(QStringLiteral("%1 — kasa fişini yenilemek için 'Velon'dan Kasa Muavinini Al ve Kontrol Et' deyin.")
                   .arg(firma),
               OK_);
    } else if (tur == QLatin1String("isletme_z")) {
        // The business-ledger quick-voucher CSV is made on the Z input tab, never by a bank run.
        firmayi_ac(firma);
        ekran_firma->module_git(QStringLiteral("zgiris"));
        bildir(QStringLiteral("%1 — Hızlı Fiş CSV'sini yenilemek için Z RAPORU GİRİŞİ sekmesinde 'Hızlı Fiş CSV'si Üret' deyin.")
                   .arg(firma),
               UYARI_);
    } else {
        aktarimi_baslat(firma, kural_yolu);
    }
}

} // namespace arayuz
