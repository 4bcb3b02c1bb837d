// The open period's first and last day from the content page's own session functions, as two
// strings; null when they are not there.
try {
  if (typeof DONEM_BAS !== 'function' || typeof DONEM_BIT !== 'function') return null;
  return [String(DONEM_BAS()), String(DONEM_BIT())];
} catch (e) {
  return null;
}
