// The actions of the company management page that change files or open dialogs: adding one
// company or a list of them, editing a company's details, loading a chart, choosing or dropping
// a journal workbook, opening a folder, and deleting companies behind one question and a
// safety copy each.
#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/firma/diyalog_toplu_firma.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/silinenler.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

namespace arayuz {

namespace {

namespace b = bicim;
namespace fm = cekirdek::firma;
namespace pb = parca_bildirim;
namespace dy = diyaloglar;

QString ok() { return QString::fromLatin1(pb::OK); }
QString uyari() { return QString::fromLatin1(pb::UYARI); }

void hata_kutusu(QWidget* ust, const QString& baslik) {
    modal::bildir(ust, QMessageBox::Critical, baslik, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
}

QString silinen_dizini() { return QDir::toNativeSeparators(cekirdek::temizlik::SILINEN_DIZINI()); }

} // namespace

// ---- New companies ----

void EkranFirmalar::_yeni_firma() {
    if (dy::kancalar().yeni_firma) {
        const auto S = dy::kancalar().yeni_firma(this);
        if (!S.kabul) return;
        yenile();
        arama->clear();
        firma_sec(S.ad);
        return;
    }
    diyalog_firma::YeniFirmaDiyalogu d(this);
    if (modal::ac(d) != QDialog::Accepted || d.ad.isEmpty()) return;
    fm::Firma f;
    try {
        b::bekleme_imleci imlec;
        f = fm::firma_olustur(d.ad, d.defter_turu);
    } catch (...) {
        hata_kutusu(this, QStringLiteral("Firma eklenemedi"));
        return;
    }
    yenile();
    arama->clear();
    firma_sec(f.ad);
    bool vergi = false;
    if (!d.vergi_no.isEmpty()) {
        try {
            vergi = cekirdek::velon_gonder::esleme_kaydet(f.dizin, {}, d.vergi_no);
        } catch (...) {
            vergi = false;
        }
    }
    const bool isletme = cekirdek::defter::gecerli(d.defter_turu) == cekirdek::defter::ISLETME;
    pb::bildir(this,
               QStringLiteral("%1 eklendi (%2). Sıradaki adım: hesap planını yükleyin, sonra %3%4")
                   .arg(f.ad, cekirdek::defter::tur_adi(d.defter_turu),
                        isletme ? QStringLiteral("firmayı açıp Z raporu girişi ve giderler menüsünü kullanın.")
                                : QStringLiteral("firmayı açıp banka ekleyin."),
                        vergi ? QStringLiteral(" Beyanname Takibi ve Müşteri Cari'de de görünür.")
                              : QStringLiteral(" Beyanname Takibi ve Müşteri Cari'de görünmesi için Düzenle…'den vergi no "
                                               "girin.")),
               ok());
}

void EkranFirmalar::_toplu_firma() {
    QStringList eklenen;
    if (dy::kancalar().toplu_firma) {
        const auto S = dy::kancalar().toplu_firma(this);
        if (!S.kabul) return;
        eklenen = S.eklenen;
    } else {
        const QString yol = dosya_secici::dosya_sec(this, QStringLiteral("Firma listesi Excel dosyası"), QString(),
                                                    QStringLiteral("Excel dosyaları (*.xlsx *.xlsm *.xls);;Tüm dosyalar (*)"));
        if (yol.isEmpty()) return;
        diyalog_toplu_firma::TopluFirmaDiyalogu d(yol, this);
        if (d.hata || modal::ac(d) != QDialog::Accepted) return;
        eklenen = d.eklenen;
    }
    yenile();
    arama->clear();
    if (eklenen.isEmpty()) return;
    firma_sec(eklenen.first());
    pb::bildir(this,
               QStringLiteral("%1 firma eklendi. Her birine hesap planı ve en az bir banka eklenmesi gerekiyor.")
                   .arg(eklenen.size()),
               ok());
}

// ---- Details, folder, chart, journal ----

void EkranFirmalar::_firma_duzenle() {
    const auto f = secili_firma();
    if (!f) return;
    diyalog_firma::FirmaDuzenleDiyalogu d(*f, this);
    if (modal::ac(d) != QDialog::Accepted || !d.kaydedildi) return;
    yenile();
    firma_sec(f->ad);
    pb::bildir(this, QStringLiteral("Firma bilgileri kaydedildi · %1").arg(d.ozet), ok());
}

void EkranFirmalar::_klasor_ac() {
    const auto f = secili_firma();
    if (!f || !QFileInfo(f->dizin).isDir()) return;
    try {
        klasor_ac(f->dizin);
    } catch (...) {
        pb::bildir(this, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()), QString::fromLatin1(pb::HATA));
    }
}

void EkranFirmalar::_hesap_plani_sec() {
    const auto f = secili_firma();
    if (!f) return;
    const QString yol = dosya_secici::dosya_sec(this, QStringLiteral("%1 — hesap planı Excel'i").arg(f->ad), f->dizin,
                                                QStringLiteral("Hesap planı (*.xlsx *.xls);;Tüm dosyalar (*)"));
    if (yol.isEmpty()) return;
    fm::Yukleme Y;
    try {
        b::bekleme_imleci imlec;
        Y = fm::hesap_plani_ekle(f->ad, yol);
    } catch (...) {
        hata_kutusu(this, QStringLiteral("Hesap planı yüklenemedi"));
        return;
    }
    yenile();
    firma_sec(f->ad);
    QString ek;
    if (!Y.silinen.isEmpty())
        ek = QStringLiteral("  (önceki plan silindi%1)")
                 .arg(Y.yedek.isEmpty() ? QString()
                                        : QStringLiteral(", güvenlik kopyası: %1").arg(QFileInfo(Y.yedek).fileName()));
    pb::bildir(this, QStringLiteral("%1 — hesap planı yüklendi: %2%3").arg(f->ad, QFileInfo(Y.yol).fileName(), ek), ok());
}

void EkranFirmalar::_yevmiye_sec() {
    const auto f = secili_firma();
    if (!f) return;
    const QString yol = dosya_secici::dosya_sec(this, QStringLiteral("%1 — yevmiye defteri Excel'i").arg(f->ad), f->dizin,
                                                QStringLiteral("Yevmiye defteri (*.xlsx *.xls);;Tüm dosyalar (*)"));
    if (!yol.isEmpty()) Q_EMIT yevmiye_istendi(f->ad, yol);
}

QString EkranFirmalar::_yevmiye_dosyasi(const QMimeData* veri) {
    if (!veri || !veri->hasUrls()) return {};
    for (const QUrl& u : veri->urls()) {
        if (!u.isLocalFile()) continue;
        const QString yol = u.toLocalFile();
        const QString k = yol.toLower();
        if (k.endsWith(QStringLiteral(".xlsx")) || k.endsWith(QStringLiteral(".xls"))) return yol;
    }
    return {};
}

void EkranFirmalar::dragEnterEvent(QDragEnterEvent* olay) {
    if (!_yevmiye_dosyasi(olay->mimeData()).isEmpty()) olay->acceptProposedAction();
    else olay->ignore();
}

void EkranFirmalar::dragMoveEvent(QDragMoveEvent* olay) {
    if (!_yevmiye_dosyasi(olay->mimeData()).isEmpty()) olay->acceptProposedAction();
    else olay->ignore();
}

void EkranFirmalar::dropEvent(QDropEvent* olay) {
    const QString yol = _yevmiye_dosyasi(olay->mimeData());
    if (yol.isEmpty()) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    const QPoint p = tablo->viewport()->mapFrom(this, olay->position().toPoint());
    int satir = -1;
    if (tablo->isVisible() && tablo->viewport()->rect().contains(p)) satir = tablo->rowAt(p.y());
    _yevmiye_birak(yol, satir);
}

void EkranFirmalar::_yevmiye_birak(const QString& yol, int satir) {
    if (satir >= 0 && satir < tablo->rowCount() && tablo->item(satir, FIRMA)) {
        tablo->clearSelection();
        tablo->selectRow(satir);
    }
    const auto f = secili_firma();
    if (!f) {
        pb::bildir(this, QStringLiteral("Dosya bir firmanın satırına bırakılmalı — yevmiye o firmaya öğretilir."), uyari());
    } else if (f->isletme()) {
        pb::bildir(this, QStringLiteral("%1 — %2").arg(f->ad, cekirdek::yevmiye::ISLETME_MESAJI), uyari());
    } else if (f->plan_yolu.isEmpty()) {
        pb::bildir(this,
                   QStringLiteral("%1 için önce hesap planını yükleyin — yevmiyeden öğrenme hesap kodu yazar.").arg(f->ad),
                   uyari());
    } else {
        Q_EMIT yevmiye_istendi(f->ad, yol);
    }
}

// ---- Deleting companies ----

void EkranFirmalar::_sil_tiklandi() { _firma_sil(); }

void EkranFirmalar::_firma_sil() {
    const QList<fm::Firma> secili = secili_firmalar();
    if (secili.isEmpty()) return;
    QList<int> sayilar;
    int toplam = 0;
    for (const fm::Firma& f : secili) {
        int n = 0;
        try {
            n = fm::dosya_sayisi(f.dizin);
        } catch (...) {
            n = 0;
        }
        sayilar << n;
        toplam += n;
    }
    QString baslik, metin;
    if (secili.size() == 1) {
        baslik = QStringLiteral("Firmayı sil");
        metin = QStringLiteral("%1 listeden kaldırılsın mı?").arg(secili.first().ad);
    } else {
        QStringList adlar;
        for (int i = 0; i < secili.size() && i < 12; ++i) adlar << secili[i].ad;
        QString liste = adlar.join(QStringLiteral(", "));
        if (secili.size() > 12) liste += QStringLiteral(" … (+%1)").arg(secili.size() - 12);
        baslik = QStringLiteral("Firmaları sil");
        metin = QStringLiteral("%1 firma listeden kaldırılsın mı?\n\n%2").arg(QString::number(secili.size()), liste);
    }
    QMessageBox kutu(QMessageBox::Warning, baslik, metin, QMessageBox::NoButton, this);
    kutu.setTextFormat(Qt::PlainText);
    kutu.setInformativeText(
        QStringLiteral("Klasörlerdeki %1 dosyanın TAMAMI silinecek: banka ekstreleri, hesap planı, kurallar, öğrenilen "
                       "eşleştirmeler ve üretilmiş fişler.\n\nBu işlem geri alınamaz. Silmeden önce güvenlik kopyası %2 "
                       "klasörüne alınır.")
            .arg(QString::number(toplam), silinen_dizini()));
    QPushButton* sil = kutu.addButton(QStringLiteral("Kalıcı Olarak Sil"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() != sil) return;

    QStringList silinen, ziplar, hatalar;
    int silinen_dosya = 0;
    {
        b::bekleme_imleci imlec;
        for (int i = 0; i < secili.size(); ++i) {
            const QString& ad = secili[i].ad;
            try {
                const QString zip = fm::firma_sil(ad);
                silinen << ad;
                silinen_dosya += sayilar[i];
                if (!zip.isEmpty()) ziplar << QFileInfo(zip).fileName();
            } catch (...) {
                hatalar << QStringLiteral("%1: %2").arg(ad, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
            }
        }
    }
    yenile();
    Q_EMIT firma_silindi(silinen);
    if (!hatalar.isEmpty())
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Firma silinemedi"),
                      QStringLiteral("Silinemeyenler:\n%1\n\nDosyalardan biri başka bir programda açık olabilir (Excel).")
                          .arg(hatalar.join(u'\n')));
    if (silinen.isEmpty()) return;
    QString t = silinen.size() == 1
                    ? QStringLiteral("%1 silindi (%2 dosya).").arg(silinen.first(), QString::number(silinen_dosya))
                    : QStringLiteral("%1 firma silindi (%2 dosya).")
                          .arg(QString::number(silinen.size()), QString::number(silinen_dosya));
    if (ziplar.size() == 1) t += QStringLiteral(" Güvenlik kopyası: %1").arg(ziplar.first());
    else if (ziplar.size() > 1) t += QStringLiteral(" Güvenlik kopyaları: %1").arg(silinen_dizini());
    pb::bildir(this, t, ok());
}

} // namespace arayuz
