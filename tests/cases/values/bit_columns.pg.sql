CREATE TABLE val_flags (id INT, active BOOLEAN);
CREATE OR REPLACE PROCEDURE val_bit_update ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  UPDATE val_flags SET active = TRUE WHERE active = FALSE AND id < 3;
  INSERT INTO val_flags (id, active) VALUES (4, FALSE);
  INSERT INTO val_flags SELECT 5, TRUE;
  vn := (SELECT COUNT(*) FROM val_flags WHERE active = TRUE);
  vn := vn * 10 + (SELECT COUNT(*) FROM val_flags WHERE CAST(active AS INT) + 0 = 0);
  vn := vn * 10 + 1 - CAST(val_is_on(0) AS INT);
  vn := vn * 10 + 1 - CAST(val_is_on(2) AS INT);
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE  FUNCTION val_is_on (vid INT) RETURNS BOOLEAN AS $$
BEGIN
  RETURN (SELECT CASE WHEN vid > 1 THEN 1 ELSE 0 END);
END;
$$ LANGUAGE plpgsql;
 
