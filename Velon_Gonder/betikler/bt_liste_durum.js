// The list's refresh state: whether a row marked data-kto still exists, the number of rows,
// the texts of message boxes and of pop-up windows (each cut to 300 characters).
var kes = function (t) { return String(t || '').replace(/\s+/g, ' ').trim().substring(0, 300); };
var d = window.frames['frm3'].document;
var tb = d.getElementById('beyannameler-tbody') || d.querySelector('.beyannameler-tbody');
var mesajlar = [], pencereler = [];
var m = d.querySelectorAll('.alert, .alert-container, .velon-not');
for (var i = 0; i < m.length; i++) { var t = kes(m[i].innerText || m[i].textContent); if (t) mesajlar.push(t); }
var p = d.querySelectorAll('.velon-open-window');
for (var j = 0; j < p.length; j++) { var u = kes(p[j].innerText || p[j].textContent); if (u) pencereler.push(u); }
return {
  eski: tb ? !!tb.querySelector('[data-kto="eski"]') : false,
  satir: tb ? tb.querySelectorAll('tr[beyan]').length : 0,
  mesajlar: mesajlar,
  pencereler: pencereler
};
