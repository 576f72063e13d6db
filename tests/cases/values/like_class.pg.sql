CREATE OR REPLACE PROCEDURE val_like_counts ( INOUT vletters INT, INOUT vparen INT, INOUT vdigits INT) AS $$
BEGIN
  SELECT COUNT(*) INTO vletters FROM val_words WHERE w SIMILAR TO '[A-C]%';
  SELECT COUNT(*) INTO vparen FROM val_words WHERE w SIMILAR TO '[A-C]\(%';
  SELECT COUNT(*) INTO vdigits FROM val_words WHERE w NOT SIMILAR TO '%[^0-9]%';
END;
$$ LANGUAGE plpgsql;
