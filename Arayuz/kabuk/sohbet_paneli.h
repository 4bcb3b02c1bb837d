#pragma once
// The chat pane: a scrolling flow of speech bubbles (the user's questions as plain text, the
// assistant's answers as Markdown while they stream in), notes of the tools the model used,
// approval cards of the tasks it filed, a row of attached images, the input box with its
// buttons and this month's AI spending. The pane is only a view: the window owns the chat
// engine, runs each question on its worker and decides what an approved card starts.
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arayuz {

// The input box: Enter or Return without Shift sends (the key is consumed); Shift with it
// breaks the line.
class _Girdi : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit _Girdi(QWidget* ust = nullptr);

Q_SIGNALS:
    void gonder();

protected:
    void keyPressEvent(QKeyEvent* olay) override;
};

class SohbetPaneli : public QWidget {
    Q_OBJECT
public:
    explicit SohbetPaneli(QWidget* ust = nullptr);

    // ---- Entry points (GUI thread) ----
    // Open when a key exists and this month's spending is below the cap.
    void durum_yenile();
    void mesgul(bool calisiyor);
    void kullanici_mesaji_ekle(const QString& metin, const QStringList& gorseller = {});
    void yanit_basladi();
    void yanit_parcasi(const QString& parca);
    void yanit_bitti(const QString& maliyet_metni = {});
    void arac_notu(const QString& metin);
    void hata_goster(const QString& mesaj);
    void onay_karti_ekle(int gorev_no, const QString& aciklama);
    // Attaches an image path (once) with its chip.
    void gorsel_ekle(const QString& yol);

    // Whether a path names an image the chat takes (by its extension).
    static bool gorsel_mi(const QString& yol);

    // ---- Widgets ----
    QLabel* maliyet_etiketi = nullptr;
    QPushButton* yeni_dugmesi = nullptr;
    QScrollArea* akis = nullptr;
    QVBoxLayout* akis_duzeni = nullptr;
    QLabel* kapali_notu = nullptr;
    QPushButton* ayarlar_dugmesi = nullptr;
    QHBoxLayout* cip_duzeni = nullptr;
    _Girdi* girdi = nullptr;
    QPushButton* gorsel_dugmesi = nullptr;
    QPushButton* gonder_dugmesi = nullptr;
    QLabel* ay_satiri = nullptr;

    // ---- State ----
    QStringList gorseller;            // attached, in the order added
    QPointer<QLabel> _yanit_etiketi;  // the answer being streamed; none between answers
    QString _yanit_metni;

    // The items of the flow, top to bottom.
    QList<QWidget*> akis_ogeleri() const;

Q_SIGNALS:
    void gonderildi(const QString& metin, const QStringList& gorseller);
    void gorev_karari(int no, bool onay);
    void yeni_sohbet_istendi();
    void ayarlar_istendi();

protected:
    void dragEnterEvent(QDragEnterEvent* olay) override;
    void dropEvent(QDropEvent* olay) override;

private:
    void _gonder();
    void _yeni_sohbet();
    void _gorsel_sec();
    void _cipleri_temizle();
    QLabel* _balon(bool kullanici, const QString& metin, const QStringList& gorseller = {});
    void _akisa_ekle(QWidget* oge);
    void _sona_kaydir();
    void _markdown_yaz(QLabel* etiket, const QString& metin);

    bool _mesgul = false;
};

} // namespace arayuz
