CREATE OR REPLACE PROCEDURE as_cut ( vname VARCHAR(20), vshort VARCHAR(5), INOUT vo VARCHAR(4) DEFAULT NULL, INOUT vr VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_m VARCHAR(10);
  v_c CHAR(3);
  v_n VARCHAR(4);
  v_s VARCHAR(10);
  v_t VARCHAR(6);
  v_h VARCHAR(2);
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  vshort := CAST(vshort AS VARCHAR(5));
  vo := CAST(vo AS VARCHAR(4));
  vr := CAST(vr AS VARCHAR(100));
  v_m := CAST('Hello, ' || vname AS VARCHAR(10));
  v_c := CAST('abcdef' AS CHAR(3));
  v_n := CAST('xyz' || vname AS VARCHAR(4));
  v_s := vshort;
  vshort := CAST(vshort || '!' AS VARCHAR(5));
  v_t := 'abc';
  v_t := CAST(v_t || ('defgh') AS VARCHAR(6));
  v_h := 'Hi';
  vo := CAST('toolong' AS VARCHAR(4));
  vr := v_m || '|' || RPAD(v_c, 3) || '|' || v_n || '|' || v_s || '|' || vshort || '|' || v_t || '|' || v_h;
END;
$$ LANGUAGE plpgsql;
