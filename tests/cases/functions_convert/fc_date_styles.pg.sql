CREATE OR REPLACE  FUNCTION fc_date_styles (vd TIMESTAMP(3)) RETURNS VARCHAR(400) AS $$
  DECLARE v_t VARCHAR(400);
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  v_t := TO_CHAR (vd, 'MM/DD/YY') || ' ' || TO_CHAR (vd, 'YY.MM.DD') || ' ' || TO_CHAR (vd, 'DD/MM/YY');
  v_t := CAST(v_t || ' ' || TO_CHAR (vd, 'DD.MM.YY') || ' ' || TO_CHAR (vd, 'DD-MM-YY') || ' ' || TO_CHAR (vd, 'DD Mon YY') AS VARCHAR(400));
  v_t := CAST(v_t || ' ' || TO_CHAR (vd, 'MM-DD-YY') || ' ' || TO_CHAR (vd, 'YY/MM/DD') || ' ' || TO_CHAR (vd, 'YYMMDD') AS VARCHAR(400));
  v_t := CAST(v_t || '|' || TO_CHAR (vd, 'DD Mon YYYY HH24:MI:SS:MS') || ' ' || TO_CHAR (vd, 'HH24:MI:SS:MS') || ' ' || REPLACE(TO_CHAR (vd, 'YYYY-MM-DD"T"HH24:MI:SS.MS'), '.000', '') AS VARCHAR(400));
  v_t := CAST(v_t || '|' || REPLACE(TO_CHAR (vd, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ') || '|' || REPLACE(TO_CHAR (vd, 'Mon DD YYYY HH12:MI:SS:MSAM'), ' 0', '  ') AS VARCHAR(400));
  v_t := CAST(v_t || '|' || REPLACE(TO_CHAR(vd, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ') || '|' || LEFT(REPLACE(TO_CHAR(vd, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), 11) AS VARCHAR(400));
  RETURN v_t;
END;
$$ LANGUAGE plpgsql;
