CREATE TABLE lt_bigint_keys (id INT, k BIGINT);
CREATE OR REPLACE PROCEDURE lt_bigint ( vwhole DECIMAL(18,0), INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_k BIGINT = 9007199254740993; v_top BIGINT; v_i INT = vwhole; v_half INT = TRUNC(2.5);
BEGIN
  vwhole := CAST(vwhole AS NUMERIC(18,0));
  v_top := 9223372036854775807;
  INSERT INTO lt_bigint_keys (id, k) VALUES (1, 9007199254740993);
  INSERT INTO lt_bigint_keys (id, k) VALUES (2, 9223372036854775807);
  OPEN cur FOR SELECT v_k AS k, v_top AS top, v_top - 1 AS below, v_i AS i, v_half AS half;
END;
$$ LANGUAGE plpgsql;
