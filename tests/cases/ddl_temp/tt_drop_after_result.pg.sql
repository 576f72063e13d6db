CREATE OR REPLACE PROCEDURE tt_drop_after_result(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#batch"');
  CREATE TEMPORARY TABLE "#batch" (id INT);
  INSERT INTO "#batch" VALUES (1), (2), (3);
  OPEN cur FOR SELECT id FROM "#batch" ORDER BY id NULLS FIRST;
  PERFORM pellador_drop_temp_table('"#batch"');
  IF to_regclass('"#batch"') IS NULL THEN PERFORM pellador_drop_temp_table('"#batch"');
 CREATE TEMPORARY TABLE "#batch" (id INT);
  END IF;
  INSERT INTO "#batch" VALUES (9);
  OPEN cur2 FOR SELECT COUNT(*) AS n FROM "#batch";
  PERFORM pellador_drop_temp_table('"#batch"');
  OPEN cur3 FOR SELECT CASE WHEN to_regclass('"#batch"') IS NULL THEN 'gone' ELSE 'kept' END AS state;
END;
$$ LANGUAGE plpgsql;
