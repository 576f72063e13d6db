CREATE OR REPLACE  FUNCTION fc_date_text (vd TIMESTAMP(3)) RETURNS VARCHAR(200) AS $$
  DECLARE v_t VARCHAR(200);
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  v_t := TO_CHAR (vd, 'dd.mm.yyyy') || ' ' || TO_CHAR (vd, 'HH24:MI:SS');
  v_t := CAST(v_t || ' ' || LEFT(TO_CHAR (vd, 'YYYY-MM-DD HH24:MI:SS'), 10) || ' ' || TO_CHAR (vd, 'Mon DD, YYYY') AS VARCHAR(200));
  v_t := CAST(v_t || ' ' || left(to_char (vd, 'Mon dd, yy'), 9) || ' ' || RPAD(TO_CHAR (vd, 'YYYYMMDD'), 8) AS VARCHAR(200));
  v_t := CAST(v_t || ' ' || REPLACE(TO_CHAR (vd, 'YYYY-MM-DD"T"HH24:MI:SS.MS'), '.000', '') || ' ' || REPLACE(TO_CHAR (vd, 'Mon DD YYYY HH12:MI:SS:MSAM'), ' 0', '  ') AS VARCHAR(200));
  RETURN v_t;
END;
$$ LANGUAGE plpgsql;
 
