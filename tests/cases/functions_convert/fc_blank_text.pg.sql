CREATE OR REPLACE PROCEDURE fc_blank_text ( vs VARCHAR(10), INOUT vout VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_c CHAR(4) = CAST(vs AS CHAR(4)); v_none VARCHAR(10); v_i INT; v_b BIGINT; v_t SMALLINT; v_sm SMALLINT; v_f DOUBLE PRECISION; v_r REAL;
    v_m NUMERIC(19,4); v_m2 NUMERIC(10,4); v_d TIMESTAMP(3); v_d2 TIMESTAMP(0);
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  vout := CAST(vout AS VARCHAR(100));
  v_i := CAST(blank_as(vs, '0') AS INT);
  v_b := CAST(blank_as(v_c, '0') AS BIGINT);
  v_t := CAST(blank_as(LTRIM(vs), '0') AS SMALLINT);
  v_sm := CAST(blank_as(COALESCE(vs, ''), '0') AS SMALLINT) + CAST('0' AS INT) + CAST(TRY_CAST(vs, 'INT') AS INT);
  v_f := CAST(blank_as(vs, '0') AS DOUBLE PRECISION);
  v_r := CAST(blank_as(vs, '0') AS REAL);
  v_m := CAST(money_from_text(vs) AS NUMERIC(19,4));
  v_m2 := CAST(money_from_text(v_c) AS NUMERIC(10,4));
  v_d := datetime_round(CAST(blank_as(vs, '1900-01-01') AS TIMESTAMP));
  v_d2 := date_trunc('minute', CAST(blank_as(vs, '1900-01-01') AS TIMESTAMP) + INTERVAL '30.001 second');
  vout := CAST(pellador_fit_text(v_i + v_b + v_t + v_sm, 10, 'varchar') AS VARCHAR(10))
    || '|' || CASE WHEN v_f = 0 AND v_r = 0 AND v_m = 0 AND v_m2 = 0 AND CAST(TRY_CAST(vs, 'MONEY') AS NUMERIC(19,4)) = 0 THEN 'zero' ELSE 'other' END
    || '|' || LEFT(TO_CHAR (v_d, 'YYYY-MM-DD HH24:MI:SS'), 10) || '|' || LEFT(TO_CHAR (v_d2, 'YYYY-MM-DD HH24:MI:SS'), 16)
    || '|' || COALESCE(CAST(CAST(blank_as(v_none, '0') AS INT) AS VARCHAR(5)), 'null');
  BEGIN
    vout := CAST(vout || '|' || CAST(CAST(vs AS DECIMAL(10, 2)) AS VARCHAR(20)) AS VARCHAR(100));
  EXCEPTION WHEN OTHERS THEN
    vout := CAST(vout || '|error' AS VARCHAR(100));
  END;
END;
$$ LANGUAGE plpgsql;
