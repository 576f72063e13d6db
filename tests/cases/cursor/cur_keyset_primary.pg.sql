CREATE TABLE cur_ksp_prices (Code VARCHAR(10) NOT NULL, price INT, CONSTRAINT pk_cur_ksp_prices PRIMARY KEY (Code));
CREATE OR REPLACE PROCEDURE cur_keyset_primary ( INOUT vout VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_code VARCHAR(10); v_price INT;
  c CURSOR FOR SELECT code, price, cur_ksp_prices.code AS c$key FROM cur_ksp_prices ORDER BY code NULLS FIRST;
  fetched_v_code v_code%TYPE;
  fetched_v_price v_price%TYPE;
  c$key cur_ksp_prices.code%TYPE;
BEGIN
  vout := CAST(vout AS VARCHAR(100));
  c := NULL;
  vout := '';
  OPEN c;
  UPDATE cur_ksp_prices SET price = 20 WHERE code = 'b';
  INSERT INTO cur_ksp_prices (code, price) VALUES ('a0', 4);
  FETCH NEXT FROM c INTO fetched_v_code, fetched_v_price, c$key;
  IF FOUND THEN SELECT code, price INTO fetched_v_code, fetched_v_price FROM cur_ksp_prices WHERE cur_ksp_prices.code = c$key; END IF; IF FOUND THEN v_code := fetched_v_code; v_price := fetched_v_price; END IF;
  WHILE FOUND
  LOOP
    vout := CAST(vout || v_code || ':' || CAST(pellador_fit_text(v_price, 5, 'varchar') AS VARCHAR(5)) || ',' AS VARCHAR(100));
    FETCH NEXT FROM c INTO fetched_v_code, fetched_v_price, c$key;
    IF FOUND THEN SELECT code, price INTO fetched_v_code, fetched_v_price FROM cur_ksp_prices WHERE cur_ksp_prices.code = c$key; END IF; IF FOUND THEN v_code := fetched_v_code; v_price := fetched_v_price; END IF;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
