CREATE OR REPLACE PROCEDURE val_like_escape ( vp VARCHAR(20), vq VARCHAR(20), INOUT vcorp INT DEFAULT NULL, INOUT vtemp INT DEFAULT NULL, INOUT vtail INT DEFAULT NULL,
  INOUT vplus INT DEFAULT NULL, INOUT vby_param INT DEFAULT NULL, INOUT vby_expr INT DEFAULT NULL) AS $$
BEGIN
  vp := CAST(vp AS VARCHAR(20));
  vq := CAST(vq AS VARCHAR(20));
  SELECT COUNT(*) INTO vcorp FROM val_like_rows WHERE s LIKE 'CORP\%' ESCAPE '';
  SELECT COUNT(*) INTO vtemp FROM val_like_rows WHERE s LIKE 'C:\Temp\%' ESCAPE '';
  SELECT COUNT(*) INTO vtail FROM val_like_rows WHERE s LIKE '%\' ESCAPE '';
  SELECT COUNT(*) INTO vplus FROM val_like_rows WHERE s SIMILAR TO '[A-Z]\+%';
  SELECT COUNT(*) INTO vby_param FROM val_like_rows WHERE s SIMILAR TO like_pattern(vp);
  SELECT COUNT(*) INTO vby_expr FROM val_like_rows WHERE s NOT SIMILAR TO like_pattern('%' || vq);
END;
$$ LANGUAGE plpgsql;
