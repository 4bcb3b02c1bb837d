// Submits the top bar's form directly where its function exists; nothing elsewhere.
if (typeof formSubmit !== 'function') return null;
formSubmit(null, 0);
return true;
