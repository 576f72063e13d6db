CREATE OR REPLACE PROCEDURE sa_set_query ( vg INT) AS $$
  DECLARE v_v INT = -1; v_n INT = -1; v_s VARCHAR(10); v_c INT;
BEGIN
  DROP TABLE IF EXISTS "sa_set_query@tv";
  CREATE TEMPORARY TABLE "sa_set_query@tv" (g INT, v INT);
  DROP TABLE IF EXISTS "#sa_tt";
  CREATE TEMPORARY TABLE "#sa_tt" (g INT, v INT);
  INSERT INTO "sa_set_query@tv" VALUES (1, 5);
  INSERT INTO "#sa_tt" VALUES (1, 6);
  DELETE FROM sa_sq_out;
  v_v := (SELECT trunc_for_int(v) FROM sa_sq WHERE g = vg);
  INSERT INTO sa_sq_out VALUES ('one', v_v);
  v_n := (SELECT trunc_for_int(v) FROM sa_sq WHERE g = 99);
  INSERT INTO sa_sq_out VALUES ('missing', v_n);
  v_s := (SELECT CAST(name AS VARCHAR(10)) FROM sa_sq WHERE g = vg + 1 ORDER BY v DESC NULLS LAST LIMIT 1);
  INSERT INTO sa_sq_out VALUES ('top', v_s);
  v_c := (SELECT COUNT(*) FROM sa_sq WHERE g = vg + 1);
  INSERT INTO sa_sq_out VALUES ('count', v_c);
  v_v := (SELECT trunc_for_int(v) FROM sa_sq WHERE g = vg UNION SELECT v FROM sa_sq WHERE g = vg);
  INSERT INTO sa_sq_out VALUES ('union', v_v);
  v_v := (SELECT v FROM "sa_set_query@tv" WHERE g = vg);
  INSERT INTO sa_sq_out VALUES ('variable', v_v);
  v_v := (SELECT v FROM "#sa_tt" WHERE g = vg);
  INSERT INTO sa_sq_out VALUES ('temp', v_v);
  v_v := (SELECT MAX(v) FROM sa_sq) + 1;
  INSERT INTO sa_sq_out VALUES ('plus', v_v)
  ;WITH big AS (SELECT v FROM sa_sq WHERE v > 5)
  SELECT COUNT(*) INTO v_c FROM big;
  v_v := (SELECT trunc_for_int(MAX(v)) FROM sa_sq WHERE g = v_c);
  INSERT INTO sa_sq_out VALUES ('cte', v_v);
  DROP TABLE IF EXISTS "#sa_tt";
END;
$$ LANGUAGE plpgsql;
