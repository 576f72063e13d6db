CREATE OR REPLACE PROCEDURE fc_text_date_bad ( vs VARCHAR(30)) AS $$
BEGIN
  vs := CAST(vs AS VARCHAR(30));
  BEGIN
    INSERT INTO fc_text_date_log (s, d) VALUES (vs, TO_CHAR (datetime_round(CAST(TO_TIMESTAMP(vs, 'DD/MM/YYYY HH24:MI:SS.MS') AS TIMESTAMP)), 'YYYY-MM-DD HH24:MI:SS.MS'));
  EXCEPTION WHEN OTHERS THEN
    INSERT INTO fc_text_date_log (s, d) VALUES (vs, 'error');
  END;
END;
$$ LANGUAGE plpgsql;
