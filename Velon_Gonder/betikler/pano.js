// Velon's message board of the content page: its last 400 characters and the number of error
// lines in it; null when there is no board.
try {
  var p = document.getElementById('velon-board-inner');
  if (!p) return null;
  var t = String(p.innerText || p.textContent || '');
  return {metin: t.substring(Math.max(0, t.length - 400)), hata: p.querySelectorAll('span.error').length};
} catch (e) {
  return null;
}
