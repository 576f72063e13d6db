-- note: IF @@ERROR <> 0 BEGIN ROLLBACK TRAN; RETURN n END after a failed statement rolls the transaction back and returns n (a CHECK of the stock gives 1, one of the moves 2, the UPDATE's work undone); @@ROWCOUNT read with @@ERROR is the UPDATE's (none: 3)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_ec_stock, tr_ec_moves;
-- fixture: CREATE TABLE tr_ec_stock (id INT PRIMARY KEY, qty INT CHECK (qty >= 0));
-- fixture: CREATE TABLE tr_ec_moves (id INT, qty INT CHECK (qty < 9));
-- fixture: INSERT INTO tr_ec_stock VALUES (1, 20);
-- call: CALL tr_error_check(1, 5);
-- call: CALL tr_error_check(1, 50);
-- call: CALL tr_error_check(9, 1);
-- call: CALL tr_error_check(1, 9);
-- call: SELECT (SELECT qty FROM tr_ec_stock WHERE id = 1) || ' ' || (SELECT string_agg(id || ':' || qty, ',') FROM tr_ec_moves);
-- result: 0
-- result: 1
-- result: 3
-- result: 2
-- result: 15 1:5
CREATE PROCEDURE tr_error_check @id INT, @qty INT AS
BEGIN
  DECLARE @err INT, @n INT
  BEGIN TRAN
  UPDATE tr_ec_stock SET qty = qty - @qty WHERE id = @id
  SELECT @err = @@ERROR, @n = @@ROWCOUNT
  IF @err <> 0 BEGIN ROLLBACK TRAN; RETURN 1 END
  IF @n = 0 BEGIN ROLLBACK TRAN; RETURN 3 END
  INSERT INTO tr_ec_moves (id, qty) VALUES (@id, @qty)
  IF @@ERROR <> 0
  BEGIN
    ROLLBACK TRAN
    RETURN 2
  END
  COMMIT TRAN
  RETURN 0
END
