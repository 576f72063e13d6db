CREATE OR REPLACE PROCEDURE tt_nested_callee ( vgrp INT, INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "#work";
  CREATE TEMPORARY TABLE "#work" (id INT);
  INSERT INTO "#work" SELECT id FROM tt_nested_items WHERE grp = vgrp;
  SELECT COUNT(*) INTO vn FROM "#work";
  IF vn = 0 THEN DROP TABLE IF EXISTS "#work"; RETURN;
  END IF;
  vn := vn * 1;
  DROP TABLE IF EXISTS "#work";
END;
$$ LANGUAGE plpgsql;
