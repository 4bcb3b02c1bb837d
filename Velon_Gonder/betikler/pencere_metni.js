// The body text of this document, first 20,000 characters; a frame whose window has no width
// or height (a hidden cache frame) gives nothing, the top document is always read.
try {
  if (window !== window.top && (!window.innerWidth || !window.innerHeight)) return '';
  var b = document.body;
  if (!b) return '';
  var t = b.innerText || b.textContent || '';
  return String(t).substring(0, 20000);
} catch (e) {
  return '';
}
