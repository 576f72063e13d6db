-- note: A TRY part that begins the transaction, with the COMMIT after END CATCH, as an OLTP benchmark writes its payment procedure: on the CHECK violation the CATCH part returns 547 and 16 and its IF @@TRANCOUNT > 0 ROLLBACK finds the payment undone by the handler; without an error the COMMIT keeps the payment of the customer the TRY part chose, and the call returns no result set: its cursor comes back NULL.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_pay_customer, tr_pay_history;
-- fixture: CREATE TABLE tr_pay_customer (c_id INT, balance INT CHECK (balance >= 0));
-- fixture: CREATE TABLE tr_pay_history (c_id INT, amount INT);
-- fixture: INSERT INTO tr_pay_customer VALUES (1, 100), (2, 50);
-- call: BEGIN;
-- call: CALL tr_catch_try_began(NULL, 30, 'pay_ok');
-- call: CALL tr_catch_try_began(2, 80, 'pay_failed');
-- call: FETCH ALL FROM pay_failed;
-- call: COMMIT;
-- call: SELECT string_agg(c_id || ':' || balance, ',' ORDER BY c_id) FROM tr_pay_customer;
-- call: SELECT string_agg(c_id || ':' || amount, ',') FROM tr_pay_history;
-- result:
-- result: pay_failed
-- result: 547|16
-- result: 1:70,2:50
-- result: 1:30
CREATE PROCEDURE dbo.tr_catch_try_began @c_id INT, @amount INT AS
BEGIN
  BEGIN TRY
    IF (@c_id IS NULL) SELECT TOP 1 @c_id = c_id FROM dbo.tr_pay_customer ORDER BY c_id
    BEGIN TRANSACTION
    UPDATE dbo.tr_pay_customer SET balance = balance - @amount WHERE c_id = @c_id
    INSERT dbo.tr_pay_history (c_id, amount) VALUES (@c_id, @amount)
  END TRY
  BEGIN CATCH
    SELECT ERROR_NUMBER() AS n, ERROR_SEVERITY() AS s
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
  END CATCH;
  IF @@TRANCOUNT > 0 COMMIT TRANSACTION;
END
