CREATE OR REPLACE PROCEDURE tt_nested_caller ( INOUT vinner INT DEFAULT NULL, INOUT vmine VARCHAR(20) DEFAULT NULL) AS $$
BEGIN
  vmine := CAST(vmine AS VARCHAR(20));
  DROP TABLE IF EXISTS "#work";
  CREATE TEMPORARY TABLE "#work" (id INT);
  INSERT INTO "#work" SELECT id FROM tt_nested_items WHERE grp = 1;
  CALL tt_nested_callee(2, vinner);
  SELECT CAST(STRING_AGG(CAST(id AS VARCHAR(5)), ',' ORDER BY id NULLS FIRST) AS VARCHAR(20)) INTO vmine FROM "#work";
  DROP TABLE IF EXISTS "#work";
END;
$$ LANGUAGE plpgsql;
