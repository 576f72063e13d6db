CREATE OR REPLACE PROCEDURE fc_table ( vmin INT) AS $$
  DECLARE v_total INT;
BEGIN
  DELETE FROM fc_log;
  INSERT INTO fc_log (msg)
  SELECT TO_CHAR (born, 'DD/MM/YYYY') || ': ' || CAST(price AS VARCHAR(20)) || ' (' || code || ')'
  FROM fc_items WHERE id >= vmin;
  SELECT SUM(CAST(trunc_for_int(code) AS INT)) INTO v_total FROM fc_items WHERE CAST(trunc_for_int(code) AS INT) >= vmin;
  INSERT INTO fc_log (msg) VALUES ('total ' || CAST(pellador_fit_text(v_total, 10, 'varchar') AS VARCHAR(10)));
END;
$$ LANGUAGE plpgsql;
