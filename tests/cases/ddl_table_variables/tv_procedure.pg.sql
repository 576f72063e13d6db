CREATE OR REPLACE PROCEDURE tv_procedure ( INOUT vn INT DEFAULT NULL, INOUT vlast VARCHAR(20) DEFAULT NULL) AS $$
  DECLARE v_i INT;
  select_row RECORD;
BEGIN
  vlast := CAST(vlast AS VARCHAR(20));
  DROP TABLE IF EXISTS "tv_procedure@items";
  CREATE TEMPORARY TABLE "tv_procedure@items" (id INT PRIMARY KEY, name VARCHAR(20) NOT NULL);
  v_i := 1;
  WHILE v_i <= 3
  LOOP
    INSERT INTO "tv_procedure@items" (id, name) SELECT id, name FROM tv_src WHERE id = v_i;
    v_i := v_i + 1;
  END LOOP;
  SELECT COUNT(*) INTO vn FROM "tv_procedure@items";
  FOR select_row IN SELECT CAST(i.name AS VARCHAR(20)) AS c1 FROM "tv_procedure@items" i JOIN tv_src s ON s.id = i.id ORDER BY i.id DESC NULLS LAST LIMIT 1 LOOP vlast := select_row.c1; END LOOP;
END;
$$ LANGUAGE plpgsql;
